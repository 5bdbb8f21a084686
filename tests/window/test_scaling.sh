# A desktop's fractional scale is rounded to a whole one, so the pictures keep square pixels: at
# 150 % (144 dots an inch) the window is twice its size, at 125 % (120) its own size.
source "$(dirname "$0")/lib.sh"
make_play_dir
for case in "96 1" "120 1" "144 2" "168 2" "192 2"; do
    read -r dpi factor <<<"$case"
    start_through env QT_FONT_DPI="$dpi" sh -c 'cd "$1" && exec "$2"' sh "$PLAY_DIR" "$PROGRAM"
    id=$(wait_for_window "^PIKO!") || fail "the window never mapped at $dpi dpi"
    read -r width height < <(window_size "$id")
    [ "$width" -eq $((CLIENT_WIDTH * factor)) ] || fail "at $dpi dpi the window is $width wide, not $factor × $CLIENT_WIDTH"
    xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
    expect_exit 0
    echo "ok: $dpi dpi gives ${width}x${height}"
done
echo "PASS: fractional scales rounded to whole ones"
