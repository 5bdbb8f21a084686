# The player's first command, scripts/play, in a copy of its tree with stand-ins for the package
# query, for cmake and for the launcher: a first start configures the build folder and builds; a
# second builds only, without configuring again; each says where the play folder is and what
# starts the game next time, and then starts the launcher with the player's arguments.
set -euo pipefail
source_dir=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/tree/scripts/lib" "$root/bin"
cp "$source_dir/scripts/play" "$root/tree/scripts/play"
cp "$source_dir/scripts/lib/packages.sh" "$root/tree/scripts/lib/packages.sh"
# Every package is there; cmake records its arguments, and its build leaves a launcher that
# records its own.
cat >"$root/bin/dpkg-query" <<'SH'
#!/bin/sh
printf 'install ok installed'
SH
cat >"$root/bin/cmake" <<'SH'
#!/bin/sh
echo "cmake $*" >>"$CALLS"
case "$*" in
-S*) mkdir -p build && : >build/CMakeCache.txt ;;
--build*)
    printf '#!/bin/sh\necho "launcher $*" >>"$CALLS"\n' >build/piko-launcher
    chmod +x build/piko-launcher
    ;;
esac
SH
chmod +x "$root/bin/dpkg-query" "$root/bin/cmake"

fails=0
failed() {
    echo "FAIL ($run): $*"
    fails=$((fails + 1))
}
calls=$root/calls
play() {
    : >"$calls"
    PATH="$root/bin:$PATH" CALLS="$calls" HOME="$root/home" XDG_DATA_HOME='' \
        bash "$root/tree/scripts/play" --version >"$root/out" 2>&1 || failed "it failed: $(cat "$root/out")"
    grep -qx "Your play folder, with your best times: $root/home/.local/share/piko" "$root/out" ||
        failed "it did not name the play folder: $(cat "$root/out")"
    grep -qx "Next time, start the game with: build/piko-launcher" "$root/out" ||
        failed "it did not name the next start: $(cat "$root/out")"
    grep -qx "launcher --version" "$calls" || failed "the launcher did not start: $(cat "$calls")"
}

run=first
play
[ "$(grep -c '^cmake -S' "$calls")" -eq 1 ] || failed "the build folder was not configured: $(cat "$calls")"
grep -q '^cmake --build build -j[0-9]' "$calls" || failed "it did not build: $(cat "$calls")"
run=second
play
! grep -q '^cmake -S' "$calls" || failed "the configured build folder was configured again"
grep -q '^cmake --build build -j[0-9]' "$calls" || failed "it did not build: $(cat "$calls")"
[ "$fails" -eq 0 ] || exit 1
echo "ok: the first start configures and builds, the second only builds; both name the play folder and the next start"
