# Installed into a staging folder as a package would be, the launcher prepares a fresh player's
# folder, with a link to the installed tune, and starts the game there with the game's icon on its
# window; a second start keeps the changed best times byte for byte and plays the player's own
# tune; XDG_DATA_HOME counts only when it is an absolute path. The first start leaves a
# screenshot in the build folder.
source "$(dirname "$0")/lib.sh"
stage=$PLAY_DIR/stage
DESTDIR=$stage cmake --install "$BUILD_DIR" >/dev/null
launcher=$(find "$stage" -type f -name piko \( -path '*/games/piko' -o -path '*/bin/piko' \) | head -n1)
installed_tune=$(find "$stage" -path '*/share/piko/piko.mid')
small_icon=$(find "$stage" -path '*/hicolor/16x16/apps/io.github.pikotokoto.piko.png')
[ -x "$launcher" ] && [ -f "$installed_tune" ] && [ -f "$small_icon" ] || fail "the staged install is incomplete"
home=$PLAY_DIR/home
elsewhere=$PLAY_DIR/elsewhere
mkdir -p "$home" "$elsewhere"

# Starts the launcher from an unrelated folder with the fresh home and waits for the window.
launch() {
    start_through env -u XDG_DATA_HOME HOME="$home" "$@" sh -c 'cd "$1" && exec "$2"' sh "$elsewhere" "$launcher"
    id=$(wait_for_window "^PIKO!") || fail "the window never mapped ($*)"
}

close_game() {
    xdotool windowactivate --sync "$1" key --clearmodifiers alt+F4
    expect_exit 0
}

expect_runs_in() {
    local folder=$1 cwd
    cwd=$(readlink "/proc/$GAME_PID/cwd")
    [ "$cwd" = "$folder" ] || fail "the game runs in $cwd, not $folder"
}

# The window's _NET_WM_ICON holds a 16 x 16 picture equal to the installed 16-pixel icon, and the
# sizes up to 64 pixels alone; the larger ones are the installed icons' for menus and switchers.
expect_game_icon() {
    xprop -id "$1" -notype -format _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON >"$PLAY_DIR/icon.txt"
    python3 - "$PLAY_DIR/icon.txt" "$small_icon" <<'PY' || fail "the window does not carry the game's icon"
import struct, sys, zlib
text = open(sys.argv[1]).read()
if "=" not in text:
    sys.exit("no _NET_WM_ICON")
values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
data = open(sys.argv[2], "rb").read()
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
raw = zlib.decompress(idat)
expected = []
for y in range(16):
    row = raw[y * 65 + 1:(y + 1) * 65]
    for x in range(16):
        r, g, b, a = row[4 * x:4 * x + 4]
        expected.append(0 if a == 0 else a << 24 | r << 16 | g << 8 | b)
sizes, found, i = [], False, 0
while i + 2 <= len(values):
    w, h = values[i], values[i + 1]
    sizes.append(f"{w}x{h}")
    found |= (w, h) == (16, 16) and values[i + 2:i + 2 + 256] == expected
    i += 2 + w * h
print("icon sizes on the window:", " ".join(sizes))
if not found:
    sys.exit("no 16 x 16 picture equal to the icon")
if sorted(sizes) != sorted(f"{n}x{n}" for n in (16, 22, 24, 32, 48, 64)):
    sys.exit("the window's icon sizes are not those up to 64 pixels")
PY
}

# First start: the fresh home gets the folder, the tune and four empty records.
play=$home/.local/share/piko
launch
expect_runs_in "$play"
[ -L "$play/piko.mid" ] && [ "$(readlink -f "$play/piko.mid")" = "$(readlink -f "$installed_tune")" ] ||
    fail "piko.mid is not a link to the installed tune: $(ls -l "$play/piko.mid")"
[ "$(od -An -c "$play/piko.sav" | tr -s ' ')" = " 0 \r \n 0 \r \n 0 \r \n 0 \r \n" ] ||
    fail "the seeded records are $(od -An -c "$play/piko.sav")"
expect_game_icon "$id"
# The menu entry claims the window by its class.
entry=$(find "$stage" -name io.github.pikotokoto.piko.desktop)
class=$(xprop -id "$id" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
grep -qx "StartupWMClass=$class" "$entry" || fail "the window's class '$class' is not the entry's"
if command -v import >/dev/null; then
    click_client "$id" 28 160 # the accelerate pad: the road moves and the clock runs
    pause 2.5
    import -window "$id" "$BUILD_DIR/screenshot.png"
fi
close_game "$id"

# Second start: the player's records stay as they are, and the player's own tune is played.
printf '120\r\n300\r\n0\r\n0\r\nkept' >"$play/piko.sav"
cp "$play/piko.sav" "$PLAY_DIR/records"
mkdir "$PLAY_DIR/music"
cp "$installed_tune" "$PLAY_DIR/music/own.mid"
ln -sf "$PLAY_DIR/music/own.mid" "$play/piko.mid"
launch
cmp -s "$play/piko.sav" "$PLAY_DIR/records" || fail "the second start changed the records"
[ "$(readlink "$play/piko.mid")" = "$PLAY_DIR/music/own.mid" ] || fail "the player's tune was replaced"
close_game "$id"

# XDG_DATA_HOME: an absolute path holds the folder; a relative one is ignored.
launch XDG_DATA_HOME="$PLAY_DIR/data"
expect_runs_in "$PLAY_DIR/data/piko"
close_game "$id"
rm -rf "$play"
launch XDG_DATA_HOME=relative/data
expect_runs_in "$play"
[ ! -e "$elsewhere/relative" ] || fail "a relative XDG_DATA_HOME was used"
close_game "$id"
echo "PASS: staged install seeds, keeps and finds the player's folder; the window shows the icon"
