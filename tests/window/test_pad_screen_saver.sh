# The screen stays awake while a pad plays, as it does while keys are pressed: with the X screen
# saver set to come on after 6 s, nine seconds of presses on the pad alone keep it off, and once
# the pad rests it comes on after those 6 s, as after the last key press.
source "$(dirname "$0")/lib.sh"
saver() { "$BUILD_DIR/test-tools/saver_state"; }
make_play_dir
fifo=$PLAY_DIR/pad.fifo
mkfifo "$fifo"
exec 3<>"$fifo"
pad() { echo "$*" >&3; }
start_through env -C "$PLAY_DIR" SDL_DYNAMIC_API="$BUILD_DIR/pad-remote/libpad_remote.so" \
    PIKO_PAD_FIFO="$fifo" "$PROGRAM"
id=$(wait_for_window "^PIKO!") || fail "the window never mapped"
# The activation is no input event: from here on only the pad is used.
xdotool windowactivate --sync "$id"
pad plug
# The pad's library reads the commands in turn: its report comes once the game has opened the pad.
pad report "$PLAY_DIR/opened"
for _ in $(seq 100); do
    [ -s "$PLAY_DIR/opened" ] && break
    pause 0.1
done
[ -s "$PLAY_DIR/opened" ] || fail "the game did not open the pad"
xset s 6 0
xset s noblank
saver_timeout=6000
# B acts wherever the player is: it brakes in the ride, closes a box a cat's crash opened, and
# leaves the menus.
for second in $(seq 9); do
    pad press b
    pad release b
    pause 1
    read -r state idle < <(saver)
    [ "$state" = off ] || fail "the screen saver came on after $second s of pad play (idle $idle ms)"
    [ "$idle" -lt 3000 ] || fail "the server's idle time ran on during pad play: $idle ms after $second s"
done
# At rest, the desktop's own idle time runs out as after a key press: not before, and then soon.
rested=$(date +%s%N)
state=off
for _ in $(seq 100); do
    read -r state idle < <(saver)
    [ "$state" = on ] && break
    pause 0.1
done
[ "$state" = on ] || fail "the screen saver never came on once the pad rested"
waited=$((($(date +%s%N) - rested) / 1000000))
[ "$waited" -ge $((saver_timeout - 2000)) ] || fail "the screen saver came on $waited ms after the last press"
xset s off
echo "PASS: nine seconds of pad play kept the screen saver off; it came on $waited ms after the last press"
