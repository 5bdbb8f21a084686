# The installed manual page formats without a single warning, the way the reader's man formats it.
set -euo pipefail
said=$(zcat "$1" | LC_ALL=C.UTF-8 groff -man -ww -z 2>&1)
printf '%s\n' "$said"
[ -z "$said" ]
