# A menu start: the window carries the launcher's id from before it is mapped, and once shown the
# game tells the launcher on the root window that the launch is over.
source "$(dirname "$0")/lib.sh"
make_play_dir
launch_id="piko-test-$$-host-piko-0_TIME4242"

# The root's client messages, from before the start; the watcher listens once a probe comes through.
stdbuf -oL xev -root -event property >"$PLAY_DIR/root.log" 2>/dev/null &
WATCHER_PID=$!
for i in $(seq 100); do
    xprop -root -f _PIKO_PROBE 32c -set _PIKO_PROBE "$i"
    pause 0.1
    grep -q _PIKO_PROBE "$PLAY_DIR/root.log" && break
done
grep -q _PIKO_PROBE "$PLAY_DIR/root.log" || fail "the root watcher did not start"

DESKTOP_STARTUP_ID=$launch_id start_game
id=$(wait_for_window "^PIKO!") || fail "the window never mapped"
carried=$(xprop -id "$id" -notype _NET_STARTUP_ID | sed 's/^[^"]*"//; s/"$//')
[ "$carried" = "$launch_id" ] || fail "the window carries startup id '$carried'"

for i in $(seq 200); do
    grep -q "(_NET_STARTUP_INFO_BEGIN)" "$PLAY_DIR/root.log" && break
    pause 0.1
done
grep -q "(_NET_STARTUP_INFO_BEGIN)" "$PLAY_DIR/root.log" || fail "no startup message reached the root"

xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
expect_exit 0
echo "PASS: the window carries '$carried' and the launch's end reached the root"
