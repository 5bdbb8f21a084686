# The game on a Wayland session that has an X server: it goes through X (Xwayland) by itself, its
# first menu opens below its title, and a double click on the title bar of weston's frame leaves
# the window at its size.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/weston.sh"
start_weston
# The game and the questions about its windows go to weston's X server; the input goes to weston
# through its window in the test's display, where Xwayland's root is weston's output, pixel for
# pixel.
test_display=$DISPLAY
export DISPLAY=$WESTON_X
unset QT_QPA_PLATFORM
make_play_dir
start_game
id=$(wait_for_window "^PIKO!") || fail "the window never mapped through X"
read -r width height < <(window_size "$id")
sleep 1 # the first activation, when the window learns where it is
corner() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}'; }
read -r x y < <(corner "$id")
# Weston gives the new window the keyboard; the keys wait for it.
for i in $(seq 50); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ] && break
    sleep 0.1
done
DISPLAY=$test_display xdotool key --delay 100 F10 Return
# The menu is a window of the root, named for the program, and not the frame around the game's.
popup=""
for i in $(seq 30); do
    popup=$(xwininfo -root -children | awk '/"piko": \("piko" "piko"\)/ && !id {id = $1} END {print id}')
    [ -n "$popup" ] && [ "$(xwininfo -id "$popup" | awk '/Map State:/ {print $3}')" = IsViewable ] && break
    popup=""
    sleep 0.1
done
[ -n "$popup" ] || fail "the first menu did not open"
read -r px py < <(corner "$popup")
DISPLAY=$test_display xdotool key Escape
# Below its title: at the menu bar's left end, under its 18-odd pixels.
((px >= x && px <= x + 20 && py >= y + 10 && py <= y + 40)) ||
    fail "the first menu opened at $px, $py with the window's client area at $x, $y"
echo "ok: the first menu opened at $px, $py under its title at $x, $y"

# Weston's frame: its title bar runs above the client area.
DISPLAY=$test_display double_click_output $((x + 60)) $((y - 12))
sleep 1.5
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at a double click on the title bar"
read -r w h < <(window_size "$id")
[ "$w $h" = "$width $height" ] || fail "a double click on the title bar made the window ${w}x$h"
# The frame's close button at its right end.
DISPLAY=$test_display click_output $((x + width - 12)) $((y - 12))
expect_exit 0
echo "PASS: through Xwayland: the menu at its title, the size kept at ${width}x$height"
