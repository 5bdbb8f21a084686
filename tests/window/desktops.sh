# The Wayland desktops players use, for the tests of the real program: GNOME's shell (mutter) and
# KDE's KWin, each nested as a window inside the test's X display, so that xdotool's input reaches
# it and `import` reads its pixels, each with its own X server for X clients (Xwayland) and its own
# session bus. Sourced after lib.sh.
for tool in gnome-shell kwin_wayland Xwayland dbus-daemon; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: no run on the desktops."
        exit 77
    fi
done
# Sourced with the paths to run, $PATHS.
if [[ " $PATHS " == *" wayland "* ]] && ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
    echo "qt6-wayland is not installed: no native Wayland run."
    exit 77
fi

HOST_DISPLAY=$DISPLAY
DESKTOP_DIR=""
DESKTOP_PIDS=()
DESKTOP_X=""         # the desktop's X server, for X clients
DESKTOP_XAUTH=""     # the key to it, where it asks for one
DESKTOP_WINDOW=""    # the desktop's own window in the test's display
OUTPUT_LEFT=0        # where the desktop's output lies in the test's display
OUTPUT_TOP=0

stop_desktop() {
    stop_servers "${DESKTOP_PIDS[@]}"
    DESKTOP_PIDS=()
    # The desktop's own children may still be writing there: a folder not wholly removed is no
    # reason to leave the rest running.
    if [ -n "$DESKTOP_DIR" ]; then rm -rf "$DESKTOP_DIR" || true; fi
    DESKTOP_DIR=""
}

# Waits up to $1 tenths of a second for the command that follows to succeed.
poll() {
    local tenths=$1 i
    shift
    for i in $(seq "$tenths"); do
        "$@" && return 0
        pause 0.1
    done
    return 1
}

# A bus of the desktop's own; $1 names it "session" or "system", $2 the variable that gets its
# address. (Run in the shell itself, not in a command substitution, so that the bus is among the
# servers the desktop stops.)
start_bus() {
    local kind=$1 config
    config="$DESKTOP_DIR/$kind.conf"
    # The system bus of a machine admits only its own services; the desktop's private one admits
    # whoever asks, like a session bus.
    cat >"$config" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$kind</type>
  <listen>unix:path=$DESKTOP_DIR/$kind-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --config-file="$config" --nofork --nosyslog >"$DESKTOP_DIR/$kind-bus.log" 2>&1 &
    DESKTOP_PIDS+=($!)
    poll 100 test -S "$DESKTOP_DIR/$kind-bus" || fail "the $kind bus did not start"
    export "$2=unix:path=$DESKTOP_DIR/$kind-bus"
}

# The keyboard repeats at a pace far from every usual one (a toolkit's own half second, KDE's
# 660 ms), so that a test can tell that the game keeps the desktop's.
REPEAT_DELAY=2000
REPEAT_INTERVAL=40

# GNOME's shell, nested, at the scale $1. It starts in the overview and names its X server in its
# log; that server admits only the holders of its key file.
start_gnome() {
    local scale=$1
    # Without a system bus the shell gives up at start wherever the machine runs systemd's seats.
    start_bus system DBUS_SYSTEM_BUS_ADDRESS
    # The shell's settings from a file of the desktop's own, instead of the user's database.
    mkdir -p "$HOME/.config/glib-2.0/settings"
    cat >"$HOME/.config/glib-2.0/settings/keyfile" <<KEYS
[org/gnome/desktop/peripherals/keyboard]
delay=uint32 $REPEAT_DELAY
repeat-interval=uint32 $REPEAT_INTERVAL
KEYS
    GSETTINGS_BACKEND=keyfile MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 MUTTER_DEBUG_DUMMY_MONITOR_SCALES=$scale \
        gnome-shell --nested --wayland --wayland-display="$WAYLAND_DISPLAY" \
        >"$DESKTOP_DIR/desktop.log" 2>&1 &
    DESKTOP_PIDS+=($!)
    poll 300 grep -q 'Using public X11 display' "$DESKTOP_DIR/desktop.log" ||
        fail "the shell did not start: $(tail -n3 "$DESKTOP_DIR/desktop.log")"
    DESKTOP_X=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$DESKTOP_DIR/desktop.log")
    DESKTOP_XAUTH=$(ps -o args= -C Xwayland | awk -v d="$DESKTOP_X" '$2 == d {
        for (i = 3; i < NF; i++) if ($i == "-auth") print $(i + 1)}')
    [ -n "$DESKTOP_XAUTH" ] || fail "no key file of the shell's X server $DESKTOP_X"
    find_desktop_window
    # The shell shows the overview once it has started; a player leaves it for the desktop.
    poll 300 overview_is true || fail "the shell never showed its overview"
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive '<false>' >/dev/null
    poll 100 overview_is false || fail "the shell's overview did not close"
}

overview_is() {
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive 2>/dev/null |
        grep -q "<$1>"
}

# KDE's KWin, nested, at the scale $1; its output has the same pixels at either scale. KWin runs
# the command it is given once its X server is up, which tells where that server is.
start_kde() {
    local scale=$1 kwin="$DESKTOP_DIR/kwin_wayland"
    # The installed program carries a file capability that a container may not grant, and then
    # does not start at all; a plain copy runs, without raising its own limits.
    cp /usr/bin/kwin_wayland "$kwin"
    # KWin ends when the command ends, and leaves it running when it is stopped itself: the command
    # tells its pid too, and stops with the desktop's servers.
    printf '#!/bin/sh\necho $$ >%s/report-x.pid\necho "$DISPLAY" >%s/x-display\nexec sleep infinity\n' \
        "$DESKTOP_DIR" "$DESKTOP_DIR" >"$DESKTOP_DIR/report-x"
    chmod +x "$DESKTOP_DIR/report-x"
    mkdir -p "$HOME/.config"
    printf '[Keyboard]\nRepeatDelay=%s\nRepeatRate=%s\n' "$REPEAT_DELAY" $((1000 / REPEAT_INTERVAL)) \
        >"$HOME/.config/kcminputrc"
    "$kwin" --x11-display "$HOST_DISPLAY" --xwayland --width $((1024 / scale)) \
        --height $((768 / scale)) --scale "$scale" --socket "$WAYLAND_DISPLAY" --no-lockscreen \
        "$DESKTOP_DIR/report-x" >"$DESKTOP_DIR/desktop.log" 2>&1 &
    DESKTOP_PIDS+=($!)
    poll 300 test -s "$DESKTOP_DIR/x-display" ||
        fail "KWin did not start: $(tail -n3 "$DESKTOP_DIR/desktop.log")"
    # Ahead of KWin, which stays the last: its window is found by its pid.
    DESKTOP_PIDS=("$(cat "$DESKTOP_DIR/report-x.pid")" "${DESKTOP_PIDS[@]}")
    DESKTOP_X=$(cat "$DESKTOP_DIR/x-display")
    find_desktop_window
}

# Finds the desktop's window in the test's display by the process that shows it (the last one
# started), gives it the keyboard and learns where its output lies.
desktop_window() {
    DESKTOP_WINDOW=$(xdotool search --onlyvisible --pid "${DESKTOP_PIDS[-1]}" 2>/dev/null | head -n1)
    [ -n "$DESKTOP_WINDOW" ]
}
find_desktop_window() {
    poll 100 desktop_window || fail "the desktop's window is not on the display"
    xdotool windowactivate --sync "$DESKTOP_WINDOW"
    read -r OUTPUT_LEFT OUTPUT_TOP < <(xwininfo -id "$DESKTOP_WINDOW" |
        awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
    # X clients are welcome once the desktop's X server answers.
    poll 300 env DISPLAY="$DESKTOP_X" XAUTHORITY="$DESKTOP_XAUTH" xdpyinfo >/dev/null 2>&1 ||
        fail "the desktop's X server $DESKTOP_X does not answer"
}

# Starts the desktop $1 ("gnome" or "kde") at the scale $2 (1 or 2), with a session bus of its
# own that the game shares, as on a player's desktop.
start_desktop() {
    DESKTOP_DIR=$(mktemp -d /tmp/piko-desktop.XXXXXX)
    trap 'stop_desktop || true; cleanup' EXIT
    export XDG_RUNTIME_DIR="$DESKTOP_DIR/runtime" HOME="$DESKTOP_DIR"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export WAYLAND_DISPLAY=piko-desktop
    start_bus session DBUS_SESSION_BUS_ADDRESS
    "start_$1" "$2"
}

# Input at a point of the desktop's output, in its pixels.
output_move() {
    xdotool mousemove --sync $((OUTPUT_LEFT + $1)) $((OUTPUT_TOP + $2))
}

# Saves the desktop's output as it shows now to the picture $1.
output_shot() {
    import -silent -window root miff:- | convert miff:- -crop "1024x768+$OUTPUT_LEFT+$OUTPUT_TOP" +repage "$1"
}
