/*
 * Merges two sources of sound settings field by field: XSettings first, then GSettings, then the
 * default theme with sounds on.
 */
#include "sound/alert/DesktopSound.h"

namespace {

constexpr const char* kDefaultTheme = "freedesktop";

template <typename T> const T* settingOf(const XSettings& settings, const char* name) {
    // A setting stored with another type gives null too, and so counts as absent.
    const auto found = settings.find(name);
    return found == settings.end() ? nullptr : std::get_if<T>(&found->second);
}

std::optional<std::string> namedTheme(const std::optional<std::string>& name) {
    if (name && name->empty())
        return std::nullopt;
    return name;
}

} // namespace

bool settlesBoth(const SoundSettingValues& values) {
    // Tests that eventSounds is present, not that it is true: sounds switched off are settled as
    // well.
    return namedTheme(values.themeName) && values.eventSounds;
}

SoundSettingValues soundSettingsOf(const XSettings& settings) {
    SoundSettingValues values;
    if (const auto* name = settingOf<std::string>(settings, "Net/SoundThemeName"))
        values.themeName = *name;
    if (const auto* enabled = settingOf<std::int32_t>(settings, "Net/EnableEventSounds"))
        values.eventSounds = *enabled != 0;
    return values;
}

DesktopSound chooseDesktopSound(const SoundSettingValues& xsettings,
                                const SoundSettingValues& gsettings) {
    const auto themeName = namedTheme(xsettings.themeName);
    // An empty XSettings name with sounds 0, beside a GSettings name of ocean with sounds on,
    // gives ocean with sounds off.
    return DesktopSound{
        .themeName =
            themeName ? *themeName : namedTheme(gsettings.themeName).value_or(kDefaultTheme),
        .eventSounds = xsettings.eventSounds.value_or(gsettings.eventSounds.value_or(true)),
    };
}
