# The game starts, maps its window with its caption and client area, and closes with exit code 0.
source "$(dirname "$0")/lib.sh"
make_play_dir
start_game
id=$(wait_for_window "^PIKO!") || fail "the window never mapped"
name=$(xdotool getwindowname "$id")
[ "$name" = "PIKO!とことこ号 ver1.00" ] || fail "caption is '$name'"
read -r width height < <(window_size "$id")
[ "$width" -eq "$CLIENT_WIDTH" ] || fail "width $width"
# The client area lies below the menu bar.
menu=$((height - CLIENT_HEIGHT))
[ "$menu" -ge 15 ] && [ "$menu" -le 30 ] || fail "height $height leaves $menu pixels for the menu bar"
xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
expect_exit 0
echo "PASS: window ${width}x${height}, caption '$name'"
