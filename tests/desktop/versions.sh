# Every place that states the version states the project's: the AppStream release, the manual
# page, the package changelog and the program's own --version.
set -euo pipefail
version=$1 metainfo=$2 manual=$3 changelog=$4 program=$5
failed=0
agree() {
    if [ "$2" = "$version" ]; then
        echo "ok: $1 says $2"
    else
        echo "FAIL: $1 says '$2', the project $version"
        failed=1
    fi
}
agree "the newest AppStream release" "$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)"
agree "the manual page" "$(zcat "$manual" | sed -n 's/^\.TH .*"piko \([^"]*\)".*/\1/p')"
agree "the changelog" "$(zcat "$changelog" | sed -n '1s/^piko (\([^)]*\)).*/\1/p')"
agree "piko --version" "$("$program" --version | sed -n 's/^piko //p')"
exit $failed
