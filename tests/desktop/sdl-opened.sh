# The program opens SDL's library when its pads start: it is not among the libraries the loader
# brings in before main.
set -euo pipefail
program=$1
needed=$(readelf -d "$program" | grep -o 'Shared library: \[[^]]*\]') || { echo "FAIL: readelf read no libraries of $program" >&2; exit 1; }
echo "$needed" | grep -q 'libQt6Widgets' || { echo "FAIL: no toolkit among the libraries, so the list is not what it seems: $needed" >&2; exit 1; }
if echo "$needed" | grep -q 'libSDL2'; then
    echo "FAIL: the program is linked with SDL's library" >&2
    exit 1
fi
echo "PASS: SDL's library is opened at run time, not linked"
