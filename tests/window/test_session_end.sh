# The session ends (logout, shutdown: SIGHUP or SIGTERM) while "目的地に着きました…" or
# "記録更新のようです。" is open: the new best is in the file already, and the signal ends the game as
# it would any program.
source "$(dirname "$0")/lib.sh"
# Each row: the signal, and the box open when it comes.
rows=("HUP arrival" "TERM arrival" "HUP record" "TERM record")
# Each row is a game of its own with a play folder of its own. The games ride side by side on the
# one display, so that the test waits for one ride rather than one for each row.
ROOT_DIR=$PLAY_DIR
GAMES=()
trap 'kill "${GAMES[@]}" 2>/dev/null || true; PLAY_DIR=$ROOT_DIR; cleanup' EXIT
for n in "${!rows[@]}"; do
    mkdir "$ROOT_DIR/$n"
    cp "$BUILD_DIR/piko.mid" "$ROOT_DIR/$n/piko.mid"
    printf '0\r\n0\r\n0\r\n0\r\n' >"$ROOT_DIR/$n/piko.sav"
    # Only the upper lane's cat ever comes, and the rider stays in the lower lane: no crash.
    PLAY_DIR=$ROOT_DIR/$n start_at_time_of_day 17:00:00 env -C "$ROOT_DIR/$n" "$PROGRAM"
    GAMES+=("$GAME_PID")
done

# Makes row $1's game, its play folder and its log the ones the helpers and a failure speak of.
row_game() {
    PLAY_DIR=$ROOT_DIR/$1
    GAME_PID=${GAMES[$1]}
}

# Every window is there before the first key, so that none that maps takes the keyboard from a
# game being keyed; side by side, so that no box covers another game's window.
WINDOWS=()
for n in "${!rows[@]}"; do
    row_game "$n"
    id=$(WINDOW_OF=$GAME_PID wait_for_window "^PIKO!") || fail "${rows[$n]}: the window never mapped"
    WINDOWS+=("$id")
    xdotool windowmove --sync "${WINDOWS[$n]}" $((20 + 310 * n)) 40
done
for n in "${!rows[@]}"; do
    id=${WINDOWS[$n]}
    # 東京, the shortest ride, at full speed; in keyboard mode Return speeds up by 5.
    xdotool windowactivate --sync "$id" key --delay 80 F10 Right Return Return
    choose_keyboard_mode "$id"
    xdotool windowactivate --sync "$id" key --delay 80 Return Return Return Return Return Return \
        Return Return Return Return Return Return
done

for n in "${!rows[@]}"; do
    read -r signal box <<<"${rows[$n]}"
    row_game "$n"
    # The arrival's message first, then the record's.
    arrival=$(WINDOW_OF=$GAME_PID wait_for_window "^piko$" 90) || fail "SIG$signal, $box: the ride to 東京 never arrived"
    if [ "$box" = record ]; then
        xdotool windowactivate --sync "$arrival" key Return
        WINDOW_OF=$GAME_PID wait_for_window "^piko$" 10 "$arrival" >/dev/null ||
            fail "SIG$signal, $box: the ride to 東京 brought no record box"
    fi
    kill -s "$signal" "$GAME_PID"
    expect_exit $((128 + $(kill -l "$signal")))
    [[ "$(tr -d '\r' <"$PLAY_DIR/piko.sav" | paste -sd' ')" =~ ^[1-9][0-9]*\ 0\ 0\ 0$ ]] ||
        fail "SIG$signal with the $box box open left the file $(tr '\r\n' ' |' <"$PLAY_DIR/piko.sav")"
    echo "SIG$signal with the $box box open: the file holds $(head -n1 "$PLAY_DIR/piko.sav" | tr -d '\r') s for 東京"
done
echo "PASS: the new best was in the file when the session's end came with either box open"
