#pragma once
// Reads the desktop's sound settings where the desktop keeps them: the X settings manager of the
// game's X display (none on Wayland) and GSettings' "org.gnome.desktop.sound", where its schema is
// installed. Each read asks afresh, so a setting the player changed while playing applies.
#include "sound/alert/DesktopSound.h"

#include <string>

class DesktopSoundReader {
public:
    // The name of the game's X display, empty where the game does not run on X.
    explicit DesktopSoundReader(std::string x11Display);

    // Safe on any one thread at a time: it opens its own connection to the X display. It may wait
    // for the X server and the settings' back end, so never on the toolkit's thread.
    DesktopSound read() const;

private:
    std::string m_x11Display; // empty where the game does not run on X
};
