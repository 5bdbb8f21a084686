# A player whose home is missing or read-only still plays: the launcher starts the game in the
# session's runtime folder, with the game's tune and best times of its own there, and the font
# library, which keeps its cache beside the home, floods nothing on standard error. The player is
# "nobody" where the tests run as root, who may write any folder and owns the system's font cache.
source "$(dirname "$0")/lib.sh"
as_player() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
    else
        "$@"
    fi
}
# The build folder may lie where that player cannot go: the game goes with its launcher.
game=$PLAY_DIR/game
mkdir -p "$game"
cp "$BUILD_DIR/piko-launcher" "$BUILD_DIR/piko" "$BUILD_DIR/piko.mid" "$BUILD_DIR/piko.sf2" "$game"
chmod -R a+rX "$PLAY_DIR"
# The session's sound server takes that player too, as a desktop's takes its user.
chmod o+x "$SESSION_DIR"
chmod o+rw "$SESSION_DIR/pulse.sock"
mkdir -m 555 "$PLAY_DIR/read-only-home"
runtime=$PLAY_DIR/runtime
for home in "$PLAY_DIR/missing-home" "$PLAY_DIR/read-only-home"; do
    rm -rf "$runtime"
    mkdir -m 700 "$runtime"
    [ "$(id -u)" -ne 0 ] || chown nobody:nogroup "$runtime"
    start_through as_player env -u XDG_CACHE_HOME -u XDG_DATA_HOME -C "$PLAY_DIR" HOME="$home" \
        XDG_RUNTIME_DIR="$runtime" "$game/piko-launcher"
    id=$(wait_for_window "^PIKO!") || fail "with the home $home the window never mapped"
    ! xdotool search --onlyvisible --name "エラー" >/dev/null 2>&1 ||
        fail "with the home $home the game showed an error box"
    [ "$(readlink "$runtime/piko/piko.mid")" = "$game/piko.mid" ] ||
        fail "the runtime folder has not the game's tune: $(ls -l "$runtime/piko")"
    [ "$(tr -d '\r' <"$runtime/piko/piko.sav" | paste -sd' ')" = "0 0 0 0" ] ||
        fail "the runtime folder's records are $(tr '\r\n' ' |' <"$runtime/piko/piko.sav")"
    xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
    expect_exit 0
    ! grep -q Fontconfig "$PLAY_DIR/game.log" ||
        fail "the font library complained $(grep -c Fontconfig "$PLAY_DIR/game.log") times"
    echo "with the home ${home##*/}: $(grep '^piko:' "$PLAY_DIR/game.log")"
done
echo "PASS: a missing or read-only home plays with the game's tune and records for the session"
