// Which theme the crash sound comes from and whether it sounds, from what the X settings manager
// and GSettings say.
#include "sound/alert/DesktopSound.h"

#include <gtest/gtest.h>

namespace {

// The theme and the switch are chosen separately, each from the X settings first, then GSettings,
// then the defaults "freedesktop" and on. So {"ocean", none} over {none, off} gives "ocean" and
// off.
TEST(DesktopSoundTest, EachSettingComesFromTheFirstSourceThatHoldsIt) {
    struct Case {
        const char* what;
        SoundSettingValues xsettings;
        SoundSettingValues gsettings;
        DesktopSound expected;
    };
    // An empty optional means that the source doesn't hold the setting. A switch that is off is
    // held all the same, so it must not fall through to the next source.
    const Case cases[] = {
        {"neither source", {}, {}, {"freedesktop", true}},
        {"GSettings only", {}, {"ocean", false}, {"ocean", false}},
        {"the X settings only", {"ocean", false}, {}, {"ocean", false}},
        {"the X settings over GSettings", {"ocean", true}, {"forest", false}, {"ocean", true}},
        {"a theme from one, the switch from the other",
         {"ocean", {}},
         {{}, false},
         {"ocean", false}},
        {"an empty theme name counts as none", {"", {}}, {"", {}}, {"freedesktop", true}},
        {"an empty X theme gives GSettings' one", {"", {}}, {"forest", {}}, {"forest", true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseDesktopSound(c.xsettings, c.gsettings), c.expected) << c.what;
}

// A switch that is off still settles its half, as in the first line; an empty theme name does not,
// just as it counts as none when the theme is chosen.
TEST(DesktopSoundTest, ASourceSettlesBothOnlyWithANamedThemeAndTheSwitch) {
    EXPECT_TRUE(settlesBoth({"ocean", false}));
    EXPECT_FALSE(settlesBoth({"ocean", {}}));
    EXPECT_FALSE(settlesBoth({{}, true}));
    EXPECT_FALSE(settlesBoth({"", true}));
}

TEST(DesktopSoundTest, TheXSettingsHoldTheThemeAndTheSwitchUnderTheirNetNames) {
    struct Case {
        const char* what;
        XSettings settings;
        std::optional<std::string> themeName;
        std::optional<bool> eventSounds;
    };
    // Numbers become a switch by comparison with 0, so 2 is on. The text "0" is not converted: it
    // leaves the switch unset rather than off, so another source can still supply it.
    const Case cases[] = {
        {"both",
         {{"Net/SoundThemeName", std::string("ocean")}, {"Net/EnableEventSounds", 0}},
         "ocean",
         false},
        {"any number but 0 is on", {{"Net/EnableEventSounds", 2}}, {}, true},
        {"a setting of the wrong type is none",
         {{"Net/SoundThemeName", 1}, {"Net/EnableEventSounds", std::string("0")}},
         {},
         {}},
        {"other settings", {{"Net/ThemeName", std::string("Adwaita")}}, {}, {}},
    };
    for (const Case& c : cases) {
        // Compared field by field, so a failure tells which of the two settings was misread.
        const SoundSettingValues values = soundSettingsOf(c.settings);
        EXPECT_EQ(values.themeName, c.themeName) << c.what;
        EXPECT_EQ(values.eventSounds, c.eventSounds) << c.what;
    }
}

} // namespace
