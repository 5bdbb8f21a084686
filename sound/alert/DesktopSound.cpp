#include "sound/alert/DesktopSound.h"
#include "sound/alert/GVariantText.h"

namespace {

constexpr const char* kDefaultTheme = "freedesktop";

template <typename T> const T* settingOf(const XSettings& settings, const char* name) {
    const auto found = settings.find(name);
    return found == settings.end() ? nullptr : std::get_if<T>(&found->second);
}

std::optional<std::string> namedTheme(const std::optional<std::string>& name) {
    if (name && name->empty())
        return std::nullopt;
    return name;
}

constexpr std::string_view kSoundSchema = "org.gnome.desktop.sound";

// The next line of `text`, which it then skips.
std::string_view takeLine(std::string_view& text) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

// The word before the first space of `line`, which it then skips with that space.
std::string_view takeWord(std::string_view& line) {
    const auto end = line.find(' ');
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
    return word;
}

} // namespace

bool settlesBoth(const SoundSettingValues& values) {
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
    return DesktopSound{
        .themeName =
            themeName ? *themeName : namedTheme(gsettings.themeName).value_or(kDefaultTheme),
        .eventSounds = xsettings.eventSounds.value_or(gsettings.eventSounds.value_or(true)),
    };
}

SoundSettingValues soundSettingsOfGSettings(std::string_view listing) {
    SoundSettingValues values;
    while (!listing.empty()) {
        std::string_view line = takeLine(listing);
        if (takeWord(line) != kSoundSchema)
            continue;
        const std::string_view key = takeWord(line);
        if (key == "theme-name")
            values.themeName = gvariantString(line);
        else if (key == "event-sounds")
            values.eventSounds = gvariantBoolean(line);
    }
    return values;
}
