/*
 * Checks two decisions made from the player's platform variable, the displays present and the
 * arguments: which platforms to ask for, and whether no platform to be tried could find a display.
 * Each decision has its own case type and its own parameterized test, which puts a program name
 * before the case's arguments and calls the function once. The environment is passed in as plain
 * values, so no case changes the process or needs a real display.
 */
#include "entry/PlatformChoice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    const char* name;
    // The value of the player's platform variable; null stands for an unset one.
    const char* chosen;
    const char* display;
    std::vector<const char*> arguments;
    // Empty means that nothing is to be asked for: the player's choice stands, or there is no X
    // display to prefer.
    std::optional<std::string> expected;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of `Case`;
// without it a failing case would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class PlatformChoices : public testing::TestWithParam<Case> {};

TEST_P(PlatformChoices, xFirstUnlessThePlayerChoseOrThereIsNoXDisplay) {
    // Element 0 is the program's name, so the case's arguments start at index 1, as in a real
    // argv.
    std::vector<const char*> argv{"piko"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    EXPECT_EQ(preferredPlatforms(GetParam().chosen, GetParam().display,
                                 static_cast<int>(argv.size()), argv.data()),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, PlatformChoices,
    testing::Values(
        Case{"wayland session with an X server", nullptr, ":0", {}, "xcb;wayland"},
        Case{"the player's variable wins", "wayland", ":0", {}, std::nullopt},
        Case{"an empty variable is no choice", "", ":0", {}, "xcb;wayland"},
        Case{"the player's argument wins", nullptr, ":0", {"-platform", "wayland"}, std::nullopt},
        Case{"double dash argument too", nullptr, ":0", {"--platform", "wayland"}, std::nullopt},
        Case{"no X display", nullptr, nullptr, {}, std::nullopt},
        Case{"an empty X display", nullptr, "", {}, std::nullopt}));

} // namespace

namespace {

struct DisplayCase {
    const char* name;
    const char* chosen;
    // In order: the X display's name, the Wayland display's name, and whether the default Wayland
    // socket is there. Any one of them is enough for a display to count as present when the player
    // chose nothing.
    Displays displays;
    std::vector<const char*> arguments;
    bool lacking;
};

void PrintTo(const DisplayCase& c, std::ostream* out) {
    *out << c.name;
}

class NoDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(NoDisplay, isFoundWhenEveryPlatformToTryNeedsADisplayAndNoneIsThere) {
    std::vector<const char*> argv{"piko"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    EXPECT_EQ(lacksDisplay(GetParam().chosen, GetParam().displays, static_cast<int>(argv.size()),
                           argv.data()),
              GetParam().lacking);
}

constexpr Displays kNone{nullptr, nullptr, false};

// Only a list in which every platform needs a display lacks one: "xcb;minimal" passes through its
// second entry. What follows the colon in "offscreen:size=100x100" is options, not part of the
// name. An argument beats the variable and the last argument beats earlier ones, while a
// `-platform` without a value leaves the result as if nothing were chosen.
INSTANTIATE_TEST_SUITE_P(
    Sessions, NoDisplay,
    testing::Values(
        DisplayCase{"nothing at all", nullptr, kNone, {}, true},
        DisplayCase{"empty names", "", {"", "", false}, {}, true},
        DisplayCase{"an X display", nullptr, {":0", nullptr, false}, {}, false},
        DisplayCase{"a Wayland display", nullptr, {nullptr, "wayland-1", false}, {}, false},
        DisplayCase{"the default Wayland socket", nullptr, {nullptr, nullptr, true}, {}, false},
        DisplayCase{"offscreen by variable", "offscreen", kNone, {}, false},
        DisplayCase{"offscreen by argument", nullptr, kNone, {"-platform", "offscreen"}, false},
        DisplayCase{"offscreen with options", "offscreen:size=100x100", kNone, {}, false},
        DisplayCase{"a list ending in one without", "xcb;minimal", kNone, {}, false},
        DisplayCase{"X by variable", "xcb", kNone, {}, true},
        DisplayCase{"Wayland's list", "wayland-egl;wayland", kNone, {}, true},
        DisplayCase{
            "the argument over the variable", "offscreen", kNone, {"--platform", "xcb"}, true},
        DisplayCase{"the last argument counts",
                    nullptr,
                    kNone,
                    {"-platform", "xcb", "-platform", "offscreen"},
                    false},
        DisplayCase{"an argument without its value", nullptr, kNone, {"-platform"}, true}));

} // namespace
