# On a small screen at twice the scale (1024 x 768, 192 dots an inch) the design position would put
# the window's lower right part off the screen: the frame is moved just enough to lie inside it.
# At its own scale the window opens at the design position 361, 276.
SESSION_SCREEN=1024x768x24
source "$(dirname "$0")/lib.sh"

# The frame's rectangle, "left top width height".
frame_rect() {
    xwininfo -id "$(frame_window "$1")" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        /^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print x, y, w, h}'
}

make_play_dir
for case in "96 361 276" "192 inside"; do
    read -r dpi x_expected y_expected <<<"$case"
    echo "Xft.dpi: $dpi" | xrdb -override
    start_game
    id=$(wait_for_window "^PIKO!") || fail "the window never mapped at $dpi dpi"
    pause 0.5 # the first activation, and any move after it
    read -r x y fw fh < <(frame_rect "$id")
    read -r width height < <(window_size "$id")
    if [ "$x_expected" = inside ]; then
        right=$((x + fw))
        bottom=$((y + fh))
        ((x >= 0 && y >= 0 && right <= 1024 && bottom <= 768)) ||
            fail "at $dpi dpi the frame runs from $x, $y to $right, $bottom"
        # The design position, in the screen's pixels at twice the scale.
        ((x < 722 || y < 552)) || fail "at $dpi dpi the frame stayed at $x, $y"
        ((right >= 1020 || bottom >= 764)) || fail "at $dpi dpi the frame moved further than needed, to $x, $y"
    else
        [ "$x $y" = "$x_expected $y_expected" ] || fail "at $dpi dpi the frame is at $x, $y"
    fi
    xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
    expect_exit 0
    echo "ok: at $dpi dpi the ${width}x$height window's frame at $x, $y"
done
echo "PASS: the window inside a small screen at twice the scale, at the design position otherwise"
