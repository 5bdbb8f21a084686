# The game on a Wayland session, native: it maps as a Wayland window with Qt's own title bar,
# whose minimise and maximise buttons and a double click leave it running at its size; keyboard
# mode by F10, a held Shift braking at the compositor's repeat, a box transient for the window,
# and the exit codes 0 and 1.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/weston.sh"
start_weston
export QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1
# In Qt's title bar, counted from the window's corner: its three buttons, and a place on the bar.
MINIMISE_X=185 MAXIMISE_X=208 CLOSE_X=231 BAR_X=60 BAR_Y=15

make_play_dir
start_game
read -r left top width height < <(wait_for_toplevel "PIKO!") || fail "the window never mapped"
grep -aq 'xdg_toplevel@[0-9]*\.set_title("PIKO!' "$PLAY_DIR/game.log" || fail "not a Wayland window"
# The pointer enters the window before it presses anything: weston sends the enter at a motion
# over a surface that shows a picture.
for i in $(seq 50); do
    xdotool mousemove $((WESTON_LEFT + left + width / 2 + i % 2)) $((WESTON_TOP + top + height / 2))
    grep -aq 'wl_pointer@[0-9]*\.enter' "$PLAY_DIR/game.log" && break
    sleep 0.1
done
grep -aq 'wl_pointer@[0-9]*\.enter' "$PLAY_DIR/game.log" || fail "the pointer never entered the window"
for press in "click $MINIMISE_X" "click $MAXIMISE_X" "double_click $BAR_X"; do
    read -r how x <<<"$press"
    read -r left top _ _ < <(toplevel_rect "PIKO!")
    "${how}_output" $((left + x)) $((top + BAR_Y))
    sleep 1
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at a $how at $x: $(grep -a error "$PLAY_DIR/game.log" | tail -n1)"
    read -r _ _ w h < <(wait_for_toplevel "PIKO!" 5) || fail "the window is gone after a $how at $x"
    [ "$w $h" = "$width $height" ] || fail "a $how at $x made the window ${w}x$h, not ${width}x$height"
done
echo "ok: minimise, maximise and a double click leave the window at ${width}x$height"

# The client area lies below Qt's title bar (30 pixels) and the menu bar, inside a border of 3.
read -r left top _ _ < <(toplevel_rect "PIKO!")
client_x=$((left + 3))
client_y=$((top + height - 3 - CLIENT_HEIGHT))
speed_print() { output_print $((client_x + 168)) $((client_y + 144)) 70 12; }
# The read-out once the keys sent so far have all been handled and drawn.
settled_speed_print() {
    local before="" after
    after=$(speed_print)
    until [ "$before" = "$after" ]; do
        before=$after
        sleep 0.15
        after=$(speed_print)
    done
    echo "$after"
}
click_output $((left + BAR_X)) $((top + BAR_Y)) # the keyboard's focus
at_zero=$(settled_speed_print)
xdotool key --delay 80 F10 Right Right Return Down Return
# The ride must end within about three seconds: after that a cat or the police car may be on it.
xdotool key --delay 30 Return Return Return Return Return Return Return Return Return Return Return
at_55=$(settled_speed_print)
[ "$at_55" != "$at_zero" ] || fail "Enter did not accelerate in keyboard mode"
xdotool key Return
xdotool keydown shift
# Past the toolkit's own half second, before the compositor's delay.
sleep 0.7
[ "$(speed_print)" = "$at_55" ] || fail "a held Shift repeated before the compositor's delay"
sleep 1.1
after=$(speed_print)
xdotool keyup shift
[ "$after" = "$at_zero" ] || fail "a held Shift did not brake to 0"
[ -z "$(toplevel_rect piko)" ] || fail "a box opened during the ride"
echo "ok: keyboard mode by F10, a held Shift braked 60 to 0 after the compositor's delay"

# The pointer comes to the close button from beside it, as a player's would.
read -r left top _ _ < <(toplevel_rect "PIKO!")
xdotool mousemove $((WESTON_LEFT + left + CLOSE_X - 20)) $((WESTON_TOP + top + BAR_Y))
click_output $((left + CLOSE_X)) $((top + BAR_Y))
expect_exit 0
echo "ok: the close button ends the game with exit code 0"

# Without piko.sav the first ride arrives at once: its box belongs to the window.
rm "$PLAY_DIR/piko.sav"
start_game
wait_for_toplevel "piko" >/dev/null || fail "no load error box"
wait_for_keyboard 1
xdotool key Return
read -r left top _ _ < <(wait_for_toplevel "PIKO!") || fail "the window never mapped"
click_output $((left + BAR_X)) $((top + BAR_Y))
xdotool key --delay 80 F10 Right Right Return Down Return Return
wait_for_toplevel "piko" 5 >/dev/null || fail "no arrival box"
window=$(grep -ao 'xdg_toplevel@[0-9]*\.set_title("PIKO!' "$PLAY_DIR/game.log" | tail -n1 | cut -d. -f1)
grep -aq "set_parent($window)" "$PLAY_DIR/game.log" || fail "the box has no parent: $(grep -a set_parent "$PLAY_DIR/game.log")"
echo "ok: the arrival box is transient for the window"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

# Without the tune: the start-up error box, then exit code 1.
make_play_dir
rm "$PLAY_DIR/piko.mid"
start_game
wait_for_toplevel "アプリケーション エラー" >/dev/null || fail "no start-up error box"
wait_for_keyboard 1
xdotool key Return
expect_exit 1
echo "PASS: native Wayland: title bar, keyboard, held Shift, transient box, exit codes 0 and 1"
