// Which theme the crash sound comes from and whether it sounds, from what the X settings manager
// and GSettings say.
#include "sound/alert/DesktopSound.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopSoundTest, EachSettingComesFromTheFirstSourceThatHoldsIt) {
    struct Case {
        const char* what;
        SoundSettingValues xsettings;
        SoundSettingValues gsettings;
        DesktopSound expected;
    };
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
        const SoundSettingValues values = soundSettingsOf(c.settings);
        EXPECT_EQ(values.themeName, c.themeName) << c.what;
        EXPECT_EQ(values.eventSounds, c.eventSounds) << c.what;
    }
}

TEST(DesktopSoundTest, GSettingsListingHoldsTheThemeAndTheSwitchAsTypedValues) {
    struct Case {
        const char* what;
        const char* listing;
        std::optional<std::string> themeName;
        std::optional<bool> eventSounds;
    };
    const Case cases[] = {
        {"the schema's defaults",
         "org.gnome.desktop.sound allow-volume-above-100-percent false\n"
         "org.gnome.desktop.sound event-sounds true\n"
         "org.gnome.desktop.sound input-feedback-sounds false\n"
         "org.gnome.desktop.sound theme-name 'freedesktop'\n",
         "freedesktop", true},
        {"a quoted theme, the switch off, no final newline",
         "org.gnome.desktop.sound theme-name \"it's\"\norg.gnome.desktop.sound event-sounds false",
         "it's", false},
        {"values of other types",
         "org.gnome.desktop.sound theme-name freedesktop\n"
         "org.gnome.desktop.sound event-sounds 'false'\n",
         {},
         {}},
        {"another schema's keys",
         "org.gnome.desktop.other theme-name 'ocean'\norg.gnome.desktop.other event-sounds false\n",
         {},
         {}},
        {"nothing", "", {}, {}},
    };
    for (const Case& c : cases) {
        const SoundSettingValues values = soundSettingsOfGSettings(c.listing);
        EXPECT_EQ(values.themeName, c.themeName) << c.what;
        EXPECT_EQ(values.eventSounds, c.eventSounds) << c.what;
    }
}

} // namespace
