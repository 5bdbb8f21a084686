#pragma once
// The desktop's sound settings in GSettings' "org.gnome.desktop.sound", where its schema is
// installed (GNOME keeps them there, on X11 and Wayland alike).
#include "sound/alert/DesktopSound.h"

// "theme-name" and "event-sounds", each read afresh from the settings' back end. A missing schema
// says nothing, and so does a key the installed schema lacks or holds with another type.
SoundSettingValues readGSoundSettings();
