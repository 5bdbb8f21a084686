# Debian packages the game needs, and the further ones its tests need. Sourced by the scripts.
PLAY_PACKAGES=(
    cmake make g++ pkg-config # the build (cmake only recommends make)
    qt6-base-dev libgl-dev # the window toolkit (its CMake files look for OpenGL headers)
    libx11-dev             # Xlib: the server's key repeat, the frame's extents and the window's move
    libwayland-dev qt6-base-private-dev # native Wayland: the compositor's key repeat; undoing a maximise on Qt's own surface; the boxes' modal mark (wayland-scanner)
    libfluidsynth-dev      # the synthesizer that plays the tune
    timgm6mb-soundfont     # the General MIDI instruments the synthesizer plays with
    libinstpatch-dev       # reads that soundfont and writes the game's own, cut to the tune
    fonts-ipafont-gothic   # the Japanese gothic font every text is drawn in
    libcanberra-dev        # the crash sound: the sound theme's alert event, played by the sound server
    libglib2.0-dev         # GIO: the desktop's sound settings in GSettings, for the crash sound
    sound-theme-freedesktop libcanberra-pulse # that alert's sound file, and its way to the sound server
    libsdl2-dev            # gamepads: SDL's game controllers with their database of the common pads' layouts
)
# What the tests a build machine runs need besides: those labelled unit, widget and package, with no
# display, no sound server and as any user.
TEST_BUILD_PACKAGES=(
    libgtest-dev                      # the test framework (Qt's test module comes with qt6-base-dev)
    gsettings-desktop-schemas         # the desktop's sound settings' schema, which their tests read with
    desktop-file-utils appstream appstream-util # the validators of the menu entry and its metadata
    groff-base                        # the manual page's checker
    dpkg-dev file fakeroot lintian    # the Debian package: built (file: CPack picks out its programs), then checked
    python3                           # reads the installed soundfont's information back
    libxss-dev                        # the configure asks for it: the tests build a reader of the X screen saver's state
)
# What the rest needs: the real program in a real window, the nested desktops, the sanitizers and
# the fuzzer.
TEST_PACKAGES=(
    xvfb openbox xdotool x11-utils    # a real X display with a window manager, driven from outside
    x11-xserver-utils imagemagick     # the key repeat set for a test, the window's pixels read
    pulseaudio pulseaudio-utils sox   # a sound server with a silent sink, a recorder, a level meter
    dbus                              # the session's bus, as every desktop has, so none is autolaunched
    gdb                               # the stacks of a game that a real-window test waited for in vain
    faketime                          # a time of day held still, which makes the obstacles' draw certain
    xsettingsd                        # an X settings manager, for the crash sound's settings
    libglib2.0-bin                    # gsettings: the crash sound's test checks the schema with it
    clang libclang-rt-14-dev          # the fuzzer and the sanitizers' runtime
    imagemagick                       # the metadata's screenshot, taken of the real window
    python3                           # reads the window's icon back for its check
    qt6-wayland xwayland              # the Wayland runs natively: Qt's Wayland platform, and X on the desktops
    gnome-shell mutter                # GNOME's desktop, nested in the X display for the window's checks on it
    kwin-wayland kwin-style-breeze    # KDE's window manager nested likewise, with the frame KDE's players see
    dbus                              # the desktops' own session and system buses
)

# Installs whatever of the named packages is missing, without asking.
install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
