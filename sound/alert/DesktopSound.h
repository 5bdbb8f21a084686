#pragma once
// Which sound theme the desktop's alerts come from, and whether the player wants event sounds at
// all, chosen from what the desktop's settings say.
#include "sound/alert/XSettings.h"

#include <optional>
#include <string>

struct DesktopSound {
    std::string themeName;
    bool eventSounds = true;
    bool operator==(const DesktopSound&) const = default;
};

// What one source of settings says; a setting it does not hold is empty.
struct SoundSettingValues {
    std::optional<std::string> themeName;
    std::optional<bool> eventSounds;
};

// Whether the values name a theme and set the switch, so that no further source need be asked.
bool settlesBoth(const SoundSettingValues& values);

// The sound settings among the X settings: "Net/SoundThemeName" and "Net/EnableEventSounds".
SoundSettingValues soundSettingsOf(const XSettings& settings);

// Each setting from the X settings manager where one publishes it, else from GSettings, else the
// freedesktop theme with event sounds on. A running settings manager is the desktop speaking now,
// where the GSettings schema may be installed on a desktop that never writes it. An empty theme
// name counts as none.
DesktopSound chooseDesktopSound(const SoundSettingValues& xsettings,
                                const SoundSettingValues& gsettings);
