# A crash is heard as the desktop's settings say: the sound theme's alert plays on the sound server
# between the crash and the closing of its box, from the theme the desktop names, and where the
# player turned event sounds off a crash is silent. The settings come from GSettings (kept in a
# key file of the test's own) and from an X settings manager (xsettingsd). The tune is a silent
# one here, so any sound is the alert's.
source "$(dirname "$0")/lib.sh"
if [ ! -e /usr/share/sounds/freedesktop/stereo/bell.oga ]; then
    echo "The freedesktop sound theme is not installed: the crash sound is the display's bell."
    exit 77
fi
for tool in xsettingsd gsettings; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed."; exit 77; }
done
gsettings list-keys org.gnome.desktop.sound >/dev/null 2>&1 ||
    { echo "The schema org.gnome.desktop.sound is not installed (gsettings-desktop-schemas)."; exit 77; }
make_play_dir
# A valid tune with no notes.
printf 'MThd\0\0\0\6\0\1\0\1\1\340MTrk\0\0\0\4\0\377\57\0' >"$PLAY_DIR/piko.mid"

# A theme of the test's own whose alert is a tone of 6 seconds, told from the freedesktop theme's
# short bell by still sounding a second after the crash.
theme=$PLAY_DIR/share/sounds/pikotest
mkdir -p "$theme/stereo"
printf '[Sound Theme]\nName=Piko test\nDirectories=stereo\n\n[stereo]\nOutputProfile=stereo\n' \
    >"$theme/index.theme"
sox -n -r 44100 -c 2 -b 16 -e signed-integer "$theme/stereo/bell.wav" synth 6 sine 1000 vol 0.4

XSETTINGS_PID=""
stop_xsettings() {
    if [ -n "$XSETTINGS_PID" ]; then
        kill "$XSETTINGS_PID" 2>/dev/null
        wait "$XSETTINGS_PID" 2>/dev/null || true
    fi
    XSETTINGS_PID=""
}
trap 'stop_xsettings; cleanup' EXIT

# Starts an X settings manager with the given settings, "; " between two, and waits until it owns
# the screen's settings.
start_xsettings() {
    printf '%s\n' "${1//; /$'\n'}" >"$PLAY_DIR/xsettingsd.conf"
    xsettingsd -c "$PLAY_DIR/xsettingsd.conf" >"$PLAY_DIR/xsettingsd.log" 2>&1 &
    XSETTINGS_PID=$!
    local i
    for i in $(seq 100); do
        grep -q "Created window" "$PLAY_DIR/xsettingsd.log" && return 0
        pause 0.1
    done
    fail "xsettingsd never took the settings: $(cat "$PLAY_DIR/xsettingsd.log")"
}

# Rides into a crash with the GSettings key file's lines; PEAK is the sink's peak level between the
# crash and a second after its box opened, AFTER its RMS level over the second after that.
crash_levels() {
    mkdir -p "$PLAY_DIR/config/glib-2.0/settings"
    printf '[org/gnome/desktop/sound]\n' >"$PLAY_DIR/config/glib-2.0/settings/keyfile"
    printf '%s\n' "$@" >>"$PLAY_DIR/config/glib-2.0/settings/keyfile"
    # The lower lane's cat comes on at the ride's first second and, the rider staying in that lane,
    # runs into it 18 drive ticks later.
    start_at_time_of_day 10:00:00 env -C "$PLAY_DIR" GSETTINGS_BACKEND=keyfile \
        XDG_CONFIG_HOME="$PLAY_DIR/config" XDG_DATA_DIRS="$PLAY_DIR/share:/usr/share" "$PROGRAM"
    local id box recording=$PLAY_DIR/crash.raw recorder
    id=$(wait_for_window "^PIKO!") || fail "the window never mapped"
    parec -d nullsink.monitor --raw --format=s16le --rate=44100 --channels=2 >"$recording" &
    recorder=$!
    # Full speed at once, long before the crash, so that no key reaches its box.
    choose_keyboard_mode "$id"
    xdotool key --delay 30 Return Return Return Return Return Return Return Return Return Return Return Return
    box=$(wait_for_window "^Piko$" 30) || fail "the cat did not hit the rider"
    pause 1
    kill "$recorder"
    wait "$recorder" 2>/dev/null || true
    PEAK=$(peak_level "$recording")
    AFTER=$(sink_level 1)
    xdotool windowactivate --sync "$box" key Return
    xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4
    expect_exit 0
}

above() { awk -v l="$1" -v t="$2" 'BEGIN {exit !(l > t)}'; }

# what | the X settings manager's settings (none: no manager) | GSettings' lines | heard
cases=(
    "the defaults|none||bell"
    "GSettings: event sounds off|none|event-sounds=false|silence"
    "GSettings: the test's theme|none|theme-name='pikotest'|tone"
    "X settings: event sounds off, over GSettings' on|Net/EnableEventSounds 0|event-sounds=true|silence"
    "X settings: the test's theme|Net/SoundThemeName \"pikotest\"|theme-name='freedesktop'|tone"
    "X settings: both, over GSettings' off|Net/SoundThemeName \"pikotest\"; Net/EnableEventSounds 1|event-sounds=false|tone"
)
for row in "${cases[@]}"; do
    IFS='|' read -r what xsettings gsettings heard <<<"$row"
    [ "$xsettings" = none ] || start_xsettings "$xsettings"
    crash_levels $gsettings
    stop_xsettings
    case $heard in
    bell) above "$PEAK" 0.05 && ! above "$AFTER" 0.001 ;;
    tone) above "$PEAK" 0.05 && above "$AFTER" 0.1 ;;
    silence) ! above "$PEAK" 0.001 && ! above "$AFTER" 0.001 ;;
    esac || fail "$what: expected $heard, heard peak $PEAK at the crash, RMS $AFTER a second later"
    echo "PASS: $what: $heard, peak $PEAK at the crash, RMS $AFTER a second later"
done
