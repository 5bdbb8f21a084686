# The menu and the software centre show the game under one name: the menu entry's names and the
# AppStream metadata's, the untranslated one and each translation, are the same.
set -euo pipefail
entry=$1 metainfo=$2
# One line a name: its language (empty for the untranslated name), a tab, the name.
entry_names() { sed -n 's/^Name\(\[\([^]]*\)\]\)\{0,1\}=\(.*\)$/\2\t\3/p' "$entry" | sort; }
metainfo_names() {
    sed -n 's|^ *<name\( xml:lang="\([^"]*\)"\)\{0,1\}>\(.*\)</name>$|\2\t\3|p' "$metainfo" | sort
}
if [ -z "$(entry_names)" ] || ! diff <(entry_names) <(metainfo_names); then
    echo "FAIL: the menu entry's names (<) and the metadata's (>) differ"
    exit 1
fi
echo "ok: one name, $(entry_names | sed -n 's/^\t//p')"
