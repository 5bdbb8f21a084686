# The game on the Wayland desktops players use, GNOME and KDE, on the player's path (through X,
# which the game takes by itself where there is an X server) and natively: the window keeps its
# size against a double click on its title bar, the desktop's maximise shortcut and drags at its
# edges; the menus open under their titles, also after the window has been moved; the boxes open
# over the window; 終了 ends the game with exit code 0. Natively also keyboard mode by F10, a held
# Shift braking at the desktop's key repeat, and the start-up error's exit code 1; through X the
# frame at the design position on a first start, with the best-times file and without it, when the
# start-up box comes first. The window and the boxes are found by what the desktop shows: the
# window's lime client area and the boxes' grey.

# The desktop to run on, "gnome" or "kde", follows the program's path; then the paths the build
# has, "x11" and, where it has its native Wayland parts, "wayland".
DESKTOP=$2
PATHS=$3
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/desktops.sh"

# desktop, path, maximise shortcut
CASES=(
    "gnome x11 super+Up"
    "gnome wayland super+Up"
    "kde x11 super+Prior"
    "kde wayland super+Prior"
)
MENU_BAR=18  # the menu bar's height above the client area
BAR_ABOVE=12 # a point of the title bar, this far above the menu bar
BOX_GREY='#EFEFEF'
# A box over the window hides a good part of it in grey; the window alone shows this little of it.
BOX_COVER=4000

SHOT="$PLAY_DIR/shot.miff"

# The client area's rectangle, "left top width height" in the output's pixels, from the bounding
# box of its lime: the lime reaches every edge but the top, where the backdrop lies.
client_rect() {
    output_shot "$SHOT"
    convert "$SHOT" -fill black +opaque '#00FF00' -format '%@' info: |
        awk -F'[x+]' -v h="$CLIENT_HEIGHT" '$1 > 1 {print $3, $4 + $2 - h, $1, h}'
}

# The client area shows whole, at CLIENT, where it showed at the last look too (a desktop may
# still be placing or animating the new window); false once the game has ended.
client_settled() {
    local before=${CLIENT:-}
    kill -0 "$GAME_PID" 2>/dev/null || return 2
    CLIENT=$(client_rect)
    [ "$(cut -d' ' -f3 <<<"$CLIENT")" = "$CLIENT_WIDTH" ] && [ "$CLIENT" = "$before" ]
}

# Fails when the client area, watched for a second and a half after the input $2, ever differs
# from the rectangle $1. A compositor that maximises does it within that time; one that animates it
# shows it moving. (Watched, not awaited: what is checked is that nothing happens.)
expect_rect_kept() {
    local rect=$1 what=$2 now i
    for i in $(seq 5); do
        now=$(client_rect)
        [ "$now" = "$rect" ] || fail "$CASE: after $what the client area is at ${now:-nowhere}, not $rect"
        pause 0.3
    done
}

# How many of the client area's pixels the boxes' grey covers now.
box_cover() {
    output_shot "$SHOT"
    convert "$SHOT" -crop "${CLIENT_WIDTH}x$CLIENT_HEIGHT+$X0+$Y0" +repage -fill white \
        -opaque "$BOX_GREY" -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:
}

box_over_window() { [ "$(box_cover)" -ge "$BOX_COVER" ]; }
no_box_over_window() { [ "$(box_cover)" -lt "$BOX_COVER" ]; }

# Waits for a box, named $1, to take the keyboard (the path tells how), then for it to show over
# the window.
wait_for_box_over_window() {
    wait_for_focus "$1"
    poll 50 box_over_window || fail "$CASE: the box \"$1\" does not show over the window"
}

# The keyboard's focus, through X: the focused window of the desktop's X server has the name.
x11_focus() {
    [ "$(DISPLAY=$DESKTOP_X XAUTHORITY=$DESKTOP_XAUTH xdotool getwindowfocus getwindowname 2>/dev/null)" = "$1" ]
}
# Natively: the game's keyboard has entered one more surface (the protocol log tells).
KEYBOARD_ENTERS=0
wayland_focus() {
    [ "$(grep -ac 'wl_keyboard@[0-9]*\.enter' "$PLAY_DIR/game.log")" -gt "$KEYBOARD_ENTERS" ]
}
wait_for_focus() {
    poll 100 "${PATH_KIND}_focus" "$1" || fail "$CASE: the keyboard never came to \"$1\""
    KEYBOARD_ENTERS=$(grep -ac 'wl_keyboard@[0-9]*\.enter' "$PLAY_DIR/game.log" || true)
}

start_on_path() {
    KEYBOARD_ENTERS=0
    if [ "$PATH_KIND" = x11 ]; then
        start_through env DISPLAY="$DESKTOP_X" XAUTHORITY="$DESKTOP_XAUTH" \
            sh -c 'cd "$1" && exec "$2"' sh "$PLAY_DIR" "$PROGRAM"
    else
        start_through env QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
            sh -c 'cd "$1" && exec "$2"' sh "$PLAY_DIR" "$PROGRAM"
    fi
}

# Opens the first menu with a click on its title, and prints the rectangle of what changed in the
# client area then, "left top width height" counted from the client area's corner. The shadows and
# frames around the windows, which change with the keyboard's focus, are left out.
open_first_menu() {
    local before="$PLAY_DIR/before.miff" bbox i
    output_move $((X0 + 15)) $((Y0 - MENU_BAR / 2))
    output_shot "$before"
    xdotool click 1
    for i in $(seq 50); do
        output_shot "$SHOT"
        bbox=$(convert "$before" "$SHOT" -compose difference -composite \
            -crop "${CLIENT_WIDTH}x$CLIENT_HEIGHT+$X0+$Y0" +repage -threshold 0 -format '%@' info:)
        [ "${bbox%%x*}" -gt 40 ] 2>/dev/null && break
        bbox=""
        pause 0.1
    done
    [ -n "$bbox" ] || fail "$CASE: the first menu did not open"
    MENU_RECT=$(awk -F'[x+]' '{print $3, $4, $1, $2}' <<<"$bbox")
}

# The first menu opens under its title, whole: its top at the client area's top, its left edge
# near the menu bar's, as wide and high as its two items. It stays open.
expect_menu_under_title() {
    local what=$1 mx my mw mh
    open_first_menu
    read -r mx my mw mh <<<"$MENU_RECT"
    ((mx <= 12 && my <= 3 && mw >= 100 && mh >= 40)) ||
        fail "$CASE: $what the first menu showed at $mx, $my (${mw}x$mh) of the client area at $X0, $Y0"
}

# A click on the road, away from the menu, closes it. (Escape closes it too, but leaves the menu bar
# in keyboard mode, which a box that opens later ends or not as the desktop moves the keyboard
# between the windows: an F10 after it would then leave keyboard mode instead of entering it.)
close_menu() {
    output_move $((X0 + 200)) $((Y0 + 100))
    xdotool click 1
    poll 50 menu_gone || fail "$CASE: a click away from the menu did not close it"
}

# Where the menu showed, the client area is as it was before the menu opened, but for the pointer,
# which a desktop may draw into its output and which has moved since: a sprite that covers less
# than a quarter of the menu's rectangle.
menu_gone() {
    local mx my mw mh crop
    read -r mx my mw mh <<<"$MENU_RECT"
    crop="${mw}x$mh+$((X0 + mx))+$((Y0 + my))"
    output_shot "$SHOT"
    convert "$PLAY_DIR/before.miff" -crop "$crop" +repage "$PLAY_DIR/menu-before.miff"
    convert "$SHOT" -crop "$crop" +repage "$PLAY_DIR/menu-now.miff"
    (($(compare -metric AE "$PLAY_DIR/menu-before.miff" "$PLAY_DIR/menu-now.miff" null: 2>&1) < mw * mh / 4))
}

# Through X the frame's visible corner, the client area's place less the extents the desktop
# tells, is at the window's design position: the frame, not the client area, as the game places it.
DESIGN_FRAME="361 276"
x11_frame_corner() {
    local id extents
    id=$(DISPLAY=$DESKTOP_X XAUTHORITY=$DESKTOP_XAUTH xdotool search --onlyvisible --name '^PIKO!' | head -n1)
    extents=$(DISPLAY=$DESKTOP_X XAUTHORITY=$DESKTOP_XAUTH xprop -id "$id" _NET_FRAME_EXTENTS |
        sed -n 's/.* = //p' | tr -d ,) # left right top bottom
    DISPLAY=$DESKTOP_X XAUTHORITY=$DESKTOP_XAUTH xwininfo -id "$id" | awk -v e="$extents" '
        BEGIN {split(e, m, " ")} /Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        END {print x - m[1], y - m[3]}'
}
frame_at_design() { FRAME=$(x11_frame_corner); [ "$FRAME" = "$DESIGN_FRAME" ]; }
expect_frame_at_design() {
    poll 50 frame_at_design || fail "$CASE: $1 the frame's corner is at $FRAME, not at $DESIGN_FRAME"
    echo "ok: $CASE: $1 the frame at the design position $DESIGN_FRAME"
}

# A first start with the best-times file opens the window at once, into a ride: through X the
# frame lands at the design position too. 終了, the last item of the first menu, ends it.
expect_first_start_with_records() {
    start_desktop "$DESKTOP" 1
    printf '0\n0\n0\n0\n' >"$PLAY_DIR/piko.sav"
    start_on_path
    CLIENT=""
    poll 100 client_settled || fail "$CASE: with a piko.sav the window never showed"
    read -r X0 Y0 _ _ <<<"$CLIENT"
    expect_frame_at_design "with a piko.sav"
    expect_menu_under_title "with a piko.sav"
    xdotool key --delay 100 Up Return
    expect_exit 0
    stop_desktop
}

# A fingerprint of the speed read-out.
speed_print() {
    output_shot "$SHOT"
    convert "$SHOT" -crop "70x12+$((X0 + 168))+$((Y0 + 144))" +repage rgb:- | md5sum | cut -d' ' -f1
}
speed_print_is() { [ "$(speed_print)" = "$1" ]; }
speed_print_is_not() { [ "$(speed_print)" != "$1" ]; }

# Each Enter, pressed when the one before it has shown, raises the read-out by 5: $1 presses.
accelerate() {
    local i shown
    for i in $(seq "$1"); do
        shown=$(speed_print)
        xdotool key Return
        poll 50 speed_print_is_not "$shown" || fail "$CASE: Enter number $i did not accelerate"
    done
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# In keyboard mode (F10), a held Shift brakes at once and then on at the desktop's repeat, not
# before its delay: from 30 to 0 that is a press and five repeats. A ride in the upper lane at
# 30 km/h or less cannot crash in the time this takes: only the upper-lane cat hits there, and from
# where it comes on the road it needs 52 drive ticks of at least half a second to reach the rider
# at the leftmost column.
expect_held_shift_at_repeat() {
    local at_zero at_30 pressed braked
    # The menu's reset, then keyboard mode.
    xdotool key --delay 100 F10 Return Return F10 Right Right Return Down Return
    poll 50 panel_hidden || fail "$CASE: F10 and its menu did not choose keyboard mode"
    at_zero=$(speed_print)
    xdotool key Up
    accelerate 6
    at_30=$(speed_print)
    xdotool keydown shift
    poll 50 speed_print_is_not "$at_30" || fail "$CASE: a pressed Shift did not brake"
    pressed=$(now_ms)
    poll 150 speed_print_is "$at_zero" || fail "$CASE: a held Shift did not brake to 0"
    braked=$(now_ms)
    xdotool keyup shift
    # Seen later than it happened by at most one look at the screen.
    (( braked - pressed >= REPEAT_DELAY - 500 )) ||
        fail "$CASE: a held Shift braked 30 to 0 in $((braked - pressed)) ms, before the desktop's delay of $REPEAT_DELAY ms"
    no_box_over_window || fail "$CASE: a box opened during the ride"
    echo "ok: $CASE: keyboard mode by F10; a held Shift braked 30 to 0 in $((braked - pressed)) ms, after the desktop's delay"
}

# In keyboard mode the control panel is hidden: the lime shows where its brake pad was (the
# pointer still rests on the accelerator).
panel_hidden() {
    output_shot "$SHOT"
    [ "$(convert "$SHOT" -crop "1x1+$((X0 + 125))+$((Y0 + 160))" +repage \
        -format '%[fx:u.r == 0 && u.g == 1 && u.b == 0]' info:)" = 1 ]
}

# Without the tune the game shows the start-up error and ends with exit code 1 once it is closed.
expect_startup_error() {
    rm "$PLAY_DIR/piko.mid"
    start_on_path
    wait_for_focus "アプリケーション エラー"
    xdotool key Return
    expect_exit 1
    cp "$BUILD_DIR/piko.mid" "$PLAY_DIR/piko.mid"
    echo "ok: $CASE: the start-up error ends the game with exit code 1"
}

run_case() {
    local desktop=$1 maximise=$3 x y w h dx=40 dy=30
    PATH_KIND=$2
    CASE="$desktop, $PATH_KIND"
    if [ "$PATH_KIND" = x11 ]; then expect_first_start_with_records; fi
    start_desktop "$desktop" 1
    # Without the best-times file the load error box comes first, and the ride that follows arrives
    # at its first step: the rules guarantee the arrival box.
    rm -f "$PLAY_DIR/piko.sav"
    start_on_path
    wait_for_focus piko
    xdotool key Return
    CLIENT=""
    poll 100 client_settled || fail "$CASE: the window never showed"
    read -r X0 Y0 w h <<<"$CLIENT"
    if [ "$PATH_KIND" = x11 ]; then expect_frame_at_design "after the start-up box"; fi

    local bar_y=$((Y0 - MENU_BAR - BAR_ABOVE))
    output_move $((X0 + 60)) "$bar_y"
    xdotool click --repeat 2 --delay 80 1
    expect_rect_kept "$X0 $Y0 $w $h" "a double click on the title bar"
    xdotool key "$maximise"
    expect_rect_kept "$X0 $Y0 $w $h" "$maximise"
    # The right edge, the bottom edge and the corner between them, each dragged outwards.
    for edge in "$((X0 + w + 1)) $((Y0 + h / 2))" "$((X0 + w / 2)) $((Y0 + h + 1))" \
        "$((X0 + w + 1)) $((Y0 + h + 1))"; do
        read -r x y <<<"$edge"
        output_move "$x" "$y"
        xdotool mousedown 1 sleep 0.1 mousemove_relative --sync 20 20 sleep 0.1 \
            mousemove_relative --sync 20 20 mouseup 1
        expect_rect_kept "$X0 $Y0 $w $h" "a drag at $x, $y"
    done
    echo "ok: $CASE: a double click, $maximise and drags at the edges keep the window at ${w}x$h"

    expect_menu_under_title "at first"
    close_menu
    # The title bar is where it was taken to be: a drag on it moves the window, by as much.
    output_move $((X0 + 60)) "$bar_y"
    xdotool mousedown 1 sleep 0.1 mousemove_relative --sync $((dx / 2)) $((dy / 2)) sleep 0.1 \
        mousemove_relative --sync $((dx / 2)) $((dy / 2)) sleep 0.1 mouseup 1
    local moved=$((X0 + dx)) i
    for i in $(seq 50); do
        read -r x y _ _ < <(client_rect)
        [ "$x $y" = "$moved $((Y0 + dy))" ] && break
        pause 0.1
    done
    [ "$x $y" = "$moved $((Y0 + dy))" ] || fail "$CASE: a drag on the title bar took the window from $X0, $Y0 to $x, $y"
    X0=$x Y0=$y
    expect_menu_under_title "after a move"
    close_menu
    echo "ok: $CASE: the first menu opens under its title, also after the window was moved"

    # The accelerator, in the control panel's lower left.
    output_move $((X0 + 28)) $((Y0 + 160))
    xdotool click 1
    wait_for_box_over_window piko
    xdotool key Return
    # The best time it would store is not a number: the error box.
    wait_for_box_over_window piko
    xdotool key Return
    poll 50 no_box_over_window || fail "$CASE: the box did not close"
    echo "ok: $CASE: the arrival box and the error box open over the window"
    if [ "$PATH_KIND" = wayland ]; then expect_held_shift_at_repeat; fi

    expect_menu_under_title "before 終了"
    # 終了 is the last of its items.
    xdotool key --delay 100 Up Return
    expect_exit 0
    echo "ok: $CASE: 終了 ends the game with exit code 0"
    if [ "$PATH_KIND" = wayland ]; then expect_startup_error; fi
    stop_desktop
}

make_play_dir
for case in "${CASES[@]}"; do
    read -r desktop path _ <<<"$case"
    [ "$desktop" = "$DESKTOP" ] && [[ " $PATHS " == *" $path "* ]] && run_case $case
done
echo "PASS: on $DESKTOP through $PATHS: fixed size, frame in place, menus, boxes, exit codes (natively also keyboard mode and a held Shift)"
