# Without the tune the game reports the start-up error, never maps its window, and exits 1.
source "$(dirname "$0")/lib.sh"
make_play_dir
rm "$PLAY_DIR/piko.mid"
watch_mapped_windows
start_game
id=$(wait_for_window "アプリケーション エラー") || fail "no start-up error box"
xdotool search --name "^PIKO!" >/dev/null 2>&1 && fail "the game's window exists"
xdotool windowactivate --sync "$id" key Return
expect_exit 1
expect_never_mapped "^PIKO!" "without the tune"
echo "PASS: start-up error shown, exit code 1, the window never mapped"
