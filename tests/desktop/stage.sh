# Installs the build into a fresh staging folder, as a package build does.
set -euo pipefail
build=$1 stage=$2
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" >/dev/null
