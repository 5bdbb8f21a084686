# The launcher, beside a stand-in for the program that records where it ran and with what: a
# folder without a tune gets a link to the installed one, and a link to another copy of the game's
# tune is pointed at it; the player's own tune, a file or a link, survives starts and upgrades byte
# for byte; nothing is written through a link; a player's tune that is missing makes the start
# play the game's; and a launcher that cannot prepare the folder says so and starts the game in
# the session's runtime folder, with its best times and the fonts' cache there.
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
printf '%s\n' "$PWD" "$*" "${XDG_CACHE_HOME:-}" >"$RECORD"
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
    (cd "$root/elsewhere" && "$@" env -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$home" \
        XDG_RUNTIME_DIR="$root/runtime" RECORD="$record" "$game/launcher" -platform offscreen) 2>"$root/errors" || failed "the launcher failed"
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
# says how to go back to the game's tune, and this start plays the game's tune, in a folder of the
# session's whose link to the records leads to the player's. Nothing is made at the end of the
# records' link either.
links_to_nowhere() {
    mkdir -p "$play"
    ln -s "$root/unmounted/song.mid" "$play/piko.mid"
    ln -s "$root/unmounted/best.sav" "$play/piko.sav"
    start
    ran_in "$root/runtime/piko/start"
    [ "$(readlink "$root/runtime/piko/start/piko.mid")" = "$game/piko.mid" ] ||
        failed "the start's tune is not the game's: $(ls -l "$root/runtime/piko/start")"
    [ "$(readlink "$root/runtime/piko/start/piko.sav")" = "$play/piko.sav" ] ||
        failed "the start's records are not the player's: $(ls -l "$root/runtime/piko/start")"
    [ "$(readlink "$play/piko.mid")" = "$root/unmounted/song.mid" ] || failed "the tune's link moved"
    [ "$(readlink "$play/piko.sav")" = "$root/unmounted/best.sav" ] || failed "the records' link moved"
    [ ! -e "$root/unmounted" ] || failed "something was written through a link"
    said "remove the link"
    said "this start plays the game's tune"
}

# A link to a copy of the game's own tune, wherever it is or was, is pointed at this launcher's;
# a link to any other file, even one named piko.mid, stays the player's.
links_to_a_tune() { # the link's target, made present or not; "game" or "player"
    local target=$1 present=$2 whose=$3
    mkdir -p "$play" "$(dirname "$target")"
    [ "$present" = present ] && printf 'tune 0' >"$target"
    [ "$present" = present ] && [[ "$target" = */build/* ]] && [ "$whose" = game ] &&
        touch "$(dirname "$target")/piko-launcher"
    ln -s "$target" "$play/piko.mid"
    start
    if [ "$whose" = game ]; then
        ran_in "$play"
        tune_links_to_game
        said_nothing
    else
        ran_in "$play"
        [ "$(readlink "$play/piko.mid")" = "$target" ] || failed "the player's link changed"
        [ "$(cat "$target")" = "tune 0" ] || failed "the player's tune changed"
    fi
}
installed_tune() { links_to_a_tune "$root/usr/share/piko/piko.mid" present game; }
built_tune() { links_to_a_tune "$root/clone/build/piko.mid" present game; }
moved_built_tune() { links_to_a_tune "$root/moved/build/piko.mid" gone game; }
removed_installed_tune() { links_to_a_tune "$root/opt/share/piko/piko.mid" gone game; }
players_tune_named_so() { links_to_a_tune "$root/music/build/piko.mid" present player; }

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

# The game then plays in the session's runtime folder, prepared as the player's would be, with the
# fonts' cache beside it.
played_for_the_session() {
    ran_in "$root/runtime/piko"
    [ "$(sed -n 3p "$record")" = "$root/runtime/piko/cache" ] ||
        failed "the fonts' cache is $(sed -n 3p "$record")"
    [ "$(readlink "$root/runtime/piko/piko.mid")" = "$game/piko.mid" ] ||
        failed "the session's folder has no tune: $(ls -l "$root/runtime/piko")"
    [ "$(od -An -c "$root/runtime/piko/piko.sav" | tr -s ' ')" = " 0 \r \n 0 \r \n 0 \r \n 0 \r \n" ] ||
        failed "the session's records are $(od -An -c "$root/runtime/piko/piko.sav")"
    said "the game keeps its best times in $root/runtime/piko until the session ends"
}

read_only_home() {
    chmod 555 "$home"
    start as_player
    played_for_the_session
    said "cannot prepare the player's folder $play"
    [ ! -e "$home/.local" ] || failed "the read-only home was changed"
}

missing_home() {
    home=$root/nowhere
    start
    played_for_the_session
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

for case in fresh_folder players_file players_link links_to_nowhere installed_tune built_tune \
    moved_built_tune removed_installed_tune players_tune_named_so earlier_copy read_only_home \
    missing_home read_only_folder_already_prepared; do
    remove "$root/home" "$root/music" "$root/elsewhere" "$root/runtime" "$root/usr" "$root/clone" \
        "$root/moved" "$root/opt"
    mkdir -p "$root/home" "$root/elsewhere" "$root/runtime"
    chmod 777 "$root/elsewhere" "$root/runtime"
    printf 'tune 1' >"$game/piko.mid"
    home=$root/home
    play=$home/.local/share/piko
    "$case"
done
[ "$fails" -eq 0 ] || exit 1
echo "ok: the tune linked, the game's other tunes relinked, the player's tunes and records kept, a missing tune and an unprepared folder played for the session"
