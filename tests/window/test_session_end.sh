# The session ends (logout, shutdown: SIGHUP or SIGTERM) while "目的地に着きました…" or
# "記録更新のようです。" is open: the new best is in the file already, and the signal ends the game as
# it would any program.
source "$(dirname "$0")/lib.sh"
make_play_dir
# Each row: the signal, and the box open when it comes.
for row in "HUP arrival" "TERM arrival" "HUP record" "TERM record"; do
    read -r signal box <<<"$row"
    printf '0\r\n0\r\n0\r\n0\r\n' >"$PLAY_DIR/piko.sav"
    # Only the upper lane's cat ever comes, and the rider stays in the lower lane: no crash.
    start_at_time_of_day 17:00:00 env -C "$PLAY_DIR" "$PROGRAM"
    id=$(wait_for_window "^PIKO!") || fail "the window never mapped"
    # 東京, the shortest ride, at full speed; in keyboard mode Return speeds up by 5.
    xdotool windowactivate --sync "$id" key --delay 80 F10 Right Return Return
    choose_keyboard_mode "$id"
    xdotool windowactivate --sync "$id" key --delay 80 Return Return Return Return Return Return \
        Return Return Return Return Return Return
    # The arrival's message first, then the record's.
    arrival=$(wait_for_window "^piko$" 90) || fail "the ride to 東京 never arrived"
    if [ "$box" = record ]; then
        xdotool windowactivate --sync "$arrival" key Return
        wait_for_window "^piko$" 10 "$arrival" >/dev/null || fail "the ride to 東京 brought no record box"
    fi
    kill -s "$signal" "$GAME_PID"
    expect_exit $((128 + $(kill -l "$signal")))
    [[ "$(tr -d '\r' <"$PLAY_DIR/piko.sav" | paste -sd' ')" =~ ^[1-9][0-9]*\ 0\ 0\ 0$ ]] ||
        fail "SIG$signal with the $box box open left the file $(tr '\r\n' ' |' <"$PLAY_DIR/piko.sav")"
    echo "SIG$signal with the $box box open: the file holds $(head -n1 "$PLAY_DIR/piko.sav" | tr -d '\r') s for 東京"
done
echo "PASS: the new best was in the file when the session's end came with either box open"
