# Without piko.sav the load error box is the first window the game shows, before its own: the pad
# plugged in from the start closes it with A, and the window then comes.
source "$(dirname "$0")/lib.sh"
make_play_dir
rm "$PLAY_DIR/piko.sav"
fifo=$PLAY_DIR/pad.fifo
mkfifo "$fifo"
exec 3<>"$fifo"
# Plugged in before the start: the pad's library attaches it as soon as the game has started SDL.
echo plug >&3
start_through env -C "$PLAY_DIR" SDL_DYNAMIC_API="$BUILD_DIR/pad-remote/libpad_remote.so" \
    PIKO_PAD_FIFO="$fifo" "$PROGRAM"
box=$(wait_for_window "^piko$") || fail "no load error box"
xdotool windowactivate --sync "$box"
echo "press a" >&3
echo "release a" >&3
id=$(wait_for_window "^PIKO!") || fail "A on the pad did not close the load error box"
xdotool search --onlyvisible --name "^piko$" >/dev/null 2>&1 && fail "the box is still open"
xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
expect_exit 0
echo "PASS: the pad closed the load error box that came before the window"
