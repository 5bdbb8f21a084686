# Two builds of one commit in two folders give the same package, byte for byte: the build given,
# packed at the umask 022, and a second one of what the package holds, made as a distribution
# makes it: from the commit's `git archive`, a tree without a repository, in a folder of another
# name, by a builder whose umask 0002 lets the group write every file it makes.
set -euo pipefail
source=$1 build=$2 out=$3
tree=$out/released
again=$out/rebuilt
umask 0002
rm -rf "$tree"
mkdir -p "$out" "$tree"
if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    # Changes not yet committed go in too, in a commit that keeps the last one's time.
    commit=$(GIT_COMMITTER_DATE=$(git -C "$source" log -1 --format=%cI) git -C "$source" stash create)
    git -C "$source" archive "${commit:-HEAD}" | tar -x -C "$tree"
else
    # The source is such a tree already: a copy of it without its builds.
    tar -C "$source" --exclude='./build*' -c . | tar -x -C "$tree"
fi
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
cmake -S "$tree" -B "$again" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)" \
    -DCMAKE_CXX_COMPILER="$(cache CMAKE_CXX_COMPILER)" \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$(cache CMAKE_CXX_COMPILER_LAUNCHER)" \
    -DCMAKE_INSTALL_PREFIX="$(cache CMAKE_INSTALL_PREFIX)" >"$out/configure.log" 2>&1 ||
    { cat "$out/configure.log"; exit 1; }
cmake --build "$again" -j"$(nproc)" --target piko piko_papers >"$out/build.log" 2>&1 ||
    { tail -n 50 "$out/build.log"; exit 1; }
# A build without its tests, as a distribution's, asks for no test framework.
if grep -E '^(GTest|GTEST|Qt6Test)[A-Z_]*:' "$again/CMakeCache.txt"; then
    echo "FAIL: -DBUILD_TESTING=OFF still looks for the tests' frameworks"
    exit 1
fi

# Packs the build $1 into the folder $2 at the umask $3.
pack() {
    rm -rf "$2"
    (umask "$3" && cpack --config "$1/CPackConfig.cmake" -B "$2") >"$2.log" 2>&1 ||
        { cat "$2.log"; exit 1; }
    ls "$2"/*.deb
}
first=$(pack "$build" "$out/first" 022)
second=$(pack "$again" "$out/second" 0002)
if cmp "$first" "$second"; then
    echo "The same package from $build at the umask 022 and from $again at 0002, built from $tree:" \
        "$(sha256sum <"$first" | cut -d' ' -f1)"
    exit 0
fi
# What differs, file by file, to start from.
for deb in first second; do
    rm -rf "$out/$deb.files"
    mkdir -p "$out/$deb.files"
    dpkg-deb -R "$out/$deb"/*.deb "$out/$deb.files"
done
diff -r "$out/first.files" "$out/second.files" || true
# The outer archive's members and every file's mode, which diff does not compare.
diff <(ar tv "$first") <(ar tv "$second") || true
diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") || true
if [[ "$(cache CMAKE_CXX_COMPILER_LAUNCHER)" == *ccache* ]] && [ -n "$(ccache -k base_dir 2>/dev/null)" ]; then
    echo "ccache's base_dir ($(ccache -k base_dir)) makes paths relative before the compiler's maps see" \
        "them: build without it (CCACHE_BASEDIR= or no compiler launcher)."
fi
exit 1
