# Under a file-size limit the game lives on: a write past the limit raises SIGXFSZ, which would
# end it, and the game ignores that signal from its start, so a save that runs into the limit
# shows the write error instead (that error itself is tested with the save, in the best-times
# tests). The signal is sent by hand: no ride reaches a save here in reasonable time.
source "$(dirname "$0")/lib.sh"
make_play_dir
start_through bash -c 'ulimit -f 1 && cd "$1" && exec "$2"' limited "$PLAY_DIR" "$PROGRAM"
id=$(wait_for_window "^PIKO!") || fail "the window never mapped under the limit"
kill -s XFSZ "$GAME_PID"
pause 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "SIGXFSZ ended the game"
xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
expect_exit 0
echo "PASS: the game under a 1 KiB file-size limit outlives SIGXFSZ"
