# The launcher, beside a stand-in for the program that records where it ran and with what: a
# folder without a tune gets a link to the installed one; the player's own tune, a file or a
# link, survives starts and upgrades byte for byte; nothing is written through a link; and a
# launcher that cannot prepare the folder says so and starts the game in the current folder.
set -euo pipefail
built_launcher=$1
root=$(mktemp -d)
# A case leaves its home or play folder read-only, which only root could empty as it stands.
remove() {
    find "$@" -type d ! -perm -u+w -exec chmod u+w {} + 2>/dev/null || true
    rm -rf "$@"
}
trap 'remove "$root"' EXIT
chmod 755 "$root" # the read-only home's player, "nobody", runs the stand-in from here

# The launcher configured for the build tree finds the program and the tune beside itself.
game=$root/game
mkdir -m 755 "$game"
cp "$built_launcher" "$game/launcher"
cat >"$game/piko" <<'SH'
#!/bin/sh
printf '%s\n' "$PWD" "$*" >"$RECORD"
SH
chmod 755 "$game/piko"
printf 'tune 1' >"$game/piko.mid"

fails=0
failed() {
    echo "FAIL ($case): $*"
    fails=$((fails + 1))
}

# Starts the launcher from $root/elsewhere with the case's home, through the command given, if
# any; the stand-in's record says in which folder the program ran, and with which arguments.
record=$root/elsewhere/record
start() {
    rm -f "$record"
    (cd "$root/elsewhere" && "$@" env -u XDG_DATA_HOME HOME="$home" RECORD="$record" \
        "$game/launcher" -platform offscreen) 2>"$root/errors" || failed "the launcher failed"
    [ -f "$record" ] || failed "the program never started: $(cat "$root/errors")"
}

ran_in() {
    [ -f "$record" ] || return 0
    local cwd args
    cwd=$(sed -n 1p "$record") args=$(sed -n 2p "$record")
    [ "$cwd" = "$1" ] || failed "the program ran in $cwd, not $1"
    [ "$args" = "-platform offscreen" ] || failed "the arguments were $args"
}

upgrade() {
    printf 'tune 2' >"$game/piko.mid"
}

said_nothing() {
    [ ! -s "$root/errors" ] || failed "it said: $(cat "$root/errors")"
}

said() {
    grep -q "$1" "$root/errors" || failed "it did not say '$1', only: $(cat "$root/errors")"
}

tune_links_to_game() {
    [ -L "$play/piko.mid" ] && [ "$(readlink "$play/piko.mid")" = "$game/piko.mid" ] ||
        failed "piko.mid is not a link to the installed tune: $(ls -l "$play/piko.mid")"
}

same_file() { # path, its bytes, its inode before
    [ -f "$1" ] && [ ! -L "$1" ] && [ "$(cat "$1")" = "$2" ] && [ "$(stat -c %i "$1")" = "$3" ] ||
        failed "$1 changed: $(ls -li "$1")"
}

fresh_folder() {
    start
    ran_in "$play"
    tune_links_to_game
    [ "$(od -An -c "$play/piko.sav" | tr -s ' ')" = " 0 \r \n 0 \r \n 0 \r \n 0 \r \n" ] ||
        failed "the seeded records are $(od -An -c "$play/piko.sav")"
    upgrade
    start
    [ "$(cat "$play/piko.mid")" = "tune 2" ] || failed "the upgrade did not bring its tune"
    said_nothing
}

players_file() {
    mkdir -p "$play"
    printf 'my own tune' >"$play/piko.mid"
    local inode
    inode=$(stat -c %i "$play/piko.mid")
    start
    start
    upgrade
    start
    ran_in "$play"
    same_file "$play/piko.mid" "my own tune" "$inode"
    said_nothing
}

players_link() {
    mkdir -p "$play" "$root/music"
    printf 'a song' >"$root/music/song.mid"
    local inode
    inode=$(stat -c %i "$root/music/song.mid")
    ln -s ../../../../music/song.mid "$play/piko.mid"
    start
    upgrade
    start
    ran_in "$play"
    [ "$(readlink "$play/piko.mid")" = ../../../../music/song.mid ] || failed "the link changed"
    same_file "$root/music/song.mid" "a song" "$inode"
    said_nothing
}

# A link that leads nowhere stays too, for the disk it points to may come back; the launcher
# says how to go back to the game's tune. Nothing is made at the end of the records' link either.
links_to_nowhere() {
    mkdir -p "$play"
    ln -s "$root/unmounted/song.mid" "$play/piko.mid"
    ln -s "$root/unmounted/best.sav" "$play/piko.sav"
    start
    ran_in "$play"
    [ "$(readlink "$play/piko.mid")" = "$root/unmounted/song.mid" ] || failed "the tune's link moved"
    [ "$(readlink "$play/piko.sav")" = "$root/unmounted/best.sav" ] || failed "the records' link moved"
    [ ! -e "$root/unmounted" ] || failed "something was written through a link"
    said "remove the link"
}

# A copy an earlier launcher left, the same as the installed tune, becomes the link; the records
# beside it stay.
earlier_copy() {
    mkdir -p "$play"
    cp "$game/piko.mid" "$play/piko.mid"
    printf '120\r\n0\r\n0\r\n0\r\n' >"$play/piko.sav"
    local inode
    inode=$(stat -c %i "$play/piko.sav")
    start
    tune_links_to_game
    same_file "$play/piko.sav" "$(printf '120\r\n0\r\n0\r\n0\r\n')" "$inode"
    [ -z "$(find "$play" -name '.piko.mid.*')" ] || failed "the link's temporary name was left"
    said_nothing
}

# Root may write anywhere, so the home is read-only for the player who starts the game.
as_player() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
    else
        "$@"
    fi
}

read_only_home() {
    chmod 555 "$home"
    start as_player
    ran_in "$root/elsewhere"
    said "cannot prepare the player's folder $play"
    [ ! -e "$home/.local" ] || failed "the read-only home was changed"
}

missing_home() {
    home=$root/nowhere
    start
    ran_in "$root/elsewhere"
    said "there is no home folder"
    [ ! -e "$home" ] || failed "a home was made"
}

# The player's folder holds everything, but may not be written: the game plays there.
read_only_folder_already_prepared() {
    start
    chmod 555 "$play"
    upgrade
    start as_player
    ran_in "$play"
    said_nothing
}

for case in fresh_folder players_file players_link links_to_nowhere earlier_copy read_only_home \
    missing_home read_only_folder_already_prepared; do
    remove "$root/home" "$root/music" "$root/elsewhere"
    mkdir -p "$root/home" "$root/elsewhere"
    chmod 777 "$root/elsewhere"
    printf 'tune 1' >"$game/piko.mid"
    home=$root/home
    play=$home/.local/share/piko
    "$case"
done
[ "$fails" -eq 0 ] || exit 1
echo "ok: the tune linked, the player's tunes and records kept, an unprepared folder reported"
