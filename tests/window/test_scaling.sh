# A desktop's fractional scale is rounded to a whole one, so the pictures keep square pixels: at
# 150 % (144 dots an inch) the window is twice its size, at 125 % (120) its own size. The scene at
# twice its size is the scene at its own size with every pixel a 2 × 2 square, stretched pictures
# and read-outs included.
source "$(dirname "$0")/lib.sh"
make_play_dir
# The client area but the control panel, whose widgets the toolkit draws at the screen's own
# resolution: the rows above the panel, and the read-outs beside it.
PANEL_TOP=140
PANEL_WIDTH=145

# Saves the scene's part of the client area, at the window's own scale, as scene.png under $2.
save_scene() {
    local id=$1 dir=$2 factor=$3 width height top
    read -r width height < <(window_size "$id")
    top=$((height - CLIENT_HEIGHT * factor))
    mkdir -p "$dir"
    import -silent -window "$id" -crop "${width}x$((CLIENT_HEIGHT * factor))+0+$top" +repage "$dir/client.png"
    convert "$dir/client.png" \
        \( -clone 0 -crop "${width}x$((PANEL_TOP * factor))+0+0" +repage \) \
        \( -clone 0 -crop "$(((CLIENT_WIDTH - PANEL_WIDTH) * factor))x$(((CLIENT_HEIGHT - PANEL_TOP) * factor))+$((PANEL_WIDTH * factor))+$((PANEL_TOP * factor))" +repage \) \
        -delete 0 -append +repage "$dir/scene.png"
}

# The number of pixels in which the scene saved under $1, enlarged $2 times with each pixel
# repeated, differs from the one saved under $3.
differing_pixels() {
    convert "$1/scene.png" -sample "$(($2 * 100))%" "$1/enlarged.png"
    compare -metric AE "$1/enlarged.png" "$3/scene.png" null: 2>&1 || true
}

for case in "96 1" "120 1" "144 2" "168 2" "192 2"; do
    read -r dpi factor <<<"$case"
    start_through env QT_FONT_DPI="$dpi" sh -c 'cd "$1" && exec "$2"' sh "$PLAY_DIR" "$PROGRAM"
    id=$(wait_for_window "^PIKO!") || fail "the window never mapped at $dpi dpi"
    read -r width height < <(window_size "$id")
    [ "$width" -eq $((CLIENT_WIDTH * factor)) ] || fail "at $dpi dpi the window is $width wide, not $factor × $CLIENT_WIDTH"
    save_scene "$id" "$PLAY_DIR/$dpi" "$factor"
    xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
    expect_exit 0
    differing=$(differing_pixels "$PLAY_DIR/96" "$factor" "$PLAY_DIR/$dpi")
    [ "$differing" = 0 ] || fail "at $dpi dpi $differing pixels of the scene differ from the scene at 96 dpi, enlarged $factor times"
    echo "ok: $dpi dpi gives ${width}x${height}, the scene at 96 dpi enlarged $factor times"
done
echo "PASS: fractional scales rounded to whole ones, the scene enlarged pixel for pixel"
