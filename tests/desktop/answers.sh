# --help and --version answer on standard output and exit 0 with no display, no sound server and
# no home folder to prepare: the launcher passes them straight to the program.
set -euo pipefail
launcher=$1 version=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
bare() { env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=xcb "$launcher" "$@"; }

[ "$(bare --version)" = "piko $version" ] || { echo "FAIL: --version says '$(bare --version)'"; exit 1; }
help=$(bare --help)
grep -q '^Usage: piko \[--help | --version\]$' <<<"$help" || { echo "FAIL: --help says '$help'"; exit 1; }
left=$(find "$home" -mindepth 1)
[ -z "$left" ] || { echo "FAIL: asking prepared $left"; exit 1; }
echo "ok: --version and --help without a display, home left alone"
