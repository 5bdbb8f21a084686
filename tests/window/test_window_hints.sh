# The window's frame lands at the design position 361, 276, and the window asks the window
# manager for a fixed size, no minimise or maximise, and its caption.
source "$(dirname "$0")/lib.sh"
make_play_dir
start_game
id=$(wait_for_window "^PIKO!") || fail "the window never mapped"
read -r x y < <(frame_corner "$id")
[ "$x" -eq 361 ] && [ "$y" -eq 276 ] || fail "the frame's corner is at $x, $y"

hints=$(xprop -id "$id" WM_NORMAL_HINTS)
read -r width height < <(window_size "$id")
grep -q "minimum size: $width by $height" <<<"$hints" || fail "minimum size: $hints"
grep -q "maximum size: $width by $height" <<<"$hints" || fail "maximum size: $hints"

# flags, functions, decorations: with both fields given, neither asks for "all", nor for the
# minimise (functions 0x08, decorations 0x20) or the maximise (0x10, 0x40).
read -r flags functions decorations < <(xprop -id "$id" _MOTIF_WM_HINTS |
    sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3}')
(( (flags & 3) == 3 )) || fail "motif flags $flags"
(( (functions & 0x19) == 0 )) || fail "motif functions $functions"
(( (decorations & 0x61) == 0 )) || fail "motif decorations $decorations"

caption=$(xprop -id "$id" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//')
[ "$caption" = "PIKO!とことこ号 ver1.00" ] || fail "caption '$caption'"
xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
expect_exit 0
echo "PASS: frame at $x, $y; size fixed at ${width}x$height; functions $functions, decorations $decorations"
