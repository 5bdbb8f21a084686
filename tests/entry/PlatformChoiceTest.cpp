#include "entry/PlatformChoice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    const char* name;
    const char* chosen;
    const char* display;
    std::vector<const char*> arguments;
    std::optional<std::string> expected;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class PlatformChoices : public testing::TestWithParam<Case> {};

TEST_P(PlatformChoices, xFirstUnlessThePlayerChoseOrThereIsNoXDisplay) {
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
