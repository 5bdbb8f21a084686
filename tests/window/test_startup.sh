# The game starts, maps its window with its caption and client area, and closes with exit code 0.
# The crash sound's libraries and the sound server's client that they bring are not loaded for the
# first frame, nor at all before a crash.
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
# The tune is open before the window shows, so its library is in the maps the check reads.
grep -q libfluidsynth "/proc/$GAME_PID/maps" || fail "the synthesizer's library is not in the game's maps"
loaded=$({ grep -oE 'lib(canberra|gio-2\.0)[^/]*\.so[.0-9]*' "/proc/$GAME_PID/maps" || true; } | sort -u | tr '\n' ' ')
[ -z "$loaded" ] || fail "the crash sound's libraries are loaded before any crash: $loaded"
xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
expect_exit 0
echo "PASS: window ${width}x${height}, caption '$name', neither libcanberra nor GIO loaded"
