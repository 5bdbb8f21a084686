# A pad plays the whole game without a key: plugged in after the start, it speeds up, changes lane,
# rumbles briefly at the crash, closes the crash box with B, opens and closes the menu bar with
# Start, backs out of an open menu with one B, and quits through the menu with Start, the d-pad and
# A; unplugged while a button is held, it leaves nothing held. The pad is SDL's virtual one, driven from outside
# the program through SDL's own way of loading its function table from another library: first one
# read through its device node, as a pad on the kernel's input devices is, then, plugged in again,
# one with no node, which the program polls.
source "$(dirname "$0")/lib.sh"
# A repeat delay far longer than the steps of the test between a press and the pad's unplugging.
xset r rate 5000 50
make_play_dir
fifo=$PLAY_DIR/pad.fifo
mkfifo "$fifo"
# Held open for reading and writing, so that neither end ever waits for the other.
exec 3<>"$fifo"
pad() { echo "$*" >&3; }
click() { pad press "$1"; pad release "$1"; }
# The lower lane's cat comes on at the ride's first second and, the rider staying in that lane,
# runs into it.
start_at_time_of_day 10:00:00 env -C "$PLAY_DIR" SDL_DYNAMIC_API="$BUILD_DIR/pad-remote/libpad_remote.so" \
    PIKO_PAD_FIFO="$fifo" "$PROGRAM"
id=$(wait_for_window "^PIKO!") || fail "the window never mapped"
speed_print() { client_print "$id" 168 144 70 12; }
panel_print() { client_print "$id" 0 136 242 57; }
distance_print() { client_print "$id" 8 120 60 12; }
road_print() { client_print "$id" 0 0 242 50; }
# Waits up to ten seconds for a read-out's print to turn away "from" the one given, or "to" it;
# prints what it then shows.
awaits() {
    local what=$1 way=$2 print=$3 now i
    for i in $(seq 50); do
        now=$("${what}_print")
        if { [ "$way" = from ] && [ "$now" != "$print" ]; } || { [ "$way" = to ] && [ "$now" = "$print" ]; }; then
            echo "$now"
            return 0
        fi
        pause 0.2
    done
    return 1
}
# Keys that reach the game come after the window's activation: the panel that keyboard mode hides
# shows that the game has seen the activation, after which the pad acts in any mode.
with_panel=$(panel_print)
choose_keyboard_mode "$id"
awaits panel from "$with_panel" >/dev/null || fail "keyboard mode did not hide the panel"
at_zero=$(speed_print)
at_start=$(distance_print)
in_lower_lane=$(road_print)

pad plug
click dpup
awaits road from "$in_lower_lane" >/dev/null || fail "the d-pad did not change the lane"
click dpdown
awaits road to "$in_lower_lane" >/dev/null || fail "the d-pad did not bring the rider back to the lower lane"
click a
at_5=$(awaits speed from "$at_zero") || fail "A did not speed up"
click a
at_10=$(awaits speed from "$at_5") || fail "A did not speed up to 10"
[ "$at_10" != "$at_zero" ] || fail "A twice showed the speed of 0"
box=$(wait_for_window "^Piko$" 60) || fail "the cat did not hit the rider"
# What the pad was told: a rumble at the crash, then its end.
rumble_report() {
    rm -f "$PLAY_DIR/rumble"
    pad report "$PLAY_DIR/rumble"
    for _ in $(seq 50); do
        [ -s "$PLAY_DIR/rumble" ] && break
        pause 0.1
    done
    cat "$PLAY_DIR/rumble"
}
rumble_over() { [ "${1%% *}" -ge 2 ] 2>/dev/null && [ "${1#* }" = off ]; }
rumbled=""
for _ in $(seq 50); do
    rumbled=$(rumble_report)
    rumble_over "$rumbled" && break
    pause 0.2
done
rumble_over "$rumbled" || fail "the pad was not rumbled and stopped at the crash (it says: $rumbled)"
click b
awaits distance to "$at_start" >/dev/null || fail "B did not close the crash box"
xdotool search --onlyvisible --name "^Piko$" >/dev/null 2>&1 && fail "the box is still open"
[ "$(speed_print)" = "$at_zero" ] || fail "the ride was not reset after the box"

# Held, the d-pad steers once at once; unplugged before the desktop's delay, it steers no more.
after_box=$(road_print)
pad press dpright
one_step=$(awaits road from "$after_box") || fail "the d-pad did not steer"
pad unplug
pause 6
[ "$(road_print)" = "$one_step" ] || fail "the rider went on steering after the pad was unplugged"

pad plug-polled
# Start opens the menu bar and closes it again: the d-pad steers once more, back to the first column.
click start
click start
click dpleft
awaits road to "$after_box" >/dev/null || fail "Start did not close the menu bar it opened"
# One B closes an open menu and leaves the menu bar: the d-pad steers at once.
click start
click dpdown
click b
click dpright
awaits road to "$one_step" >/dev/null || fail "one B did not leave the menu and the menu bar"
click start
click a
click dpdown
click a
expect_exit 0
echo "PASS: a pad plugged in after the start rode, rumbled at the crash, closed the box with B, left nothing held when unplugged, left the menus with Start and with one B, and quit"
