// Which window system the game takes on each platform the toolkit may start on: X11's and, where
// the build has it, native Wayland's; the toolkit's own behaviour on any other.
#include "window/WindowSystems.h"
#include "window/plain/PlainWindowSystem.h"
#include "window/x11/X11WindowSystem.h"
#ifdef PIKO_WAYLAND
#include "window/wayland/WaylandWindowSystem.h"
#endif

#include <QString>
#include <gtest/gtest.h>

#include <typeindex>

namespace {

#ifdef PIKO_WAYLAND
const std::type_index kOnWayland = typeid(WaylandWindowSystem);
#else
const std::type_index kOnWayland = typeid(PlainWindowSystem);
#endif

struct Case {
    const char* platform;
    std::type_index expected;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.platform;
}

class WindowSystemChoice : public testing::TestWithParam<Case> {};

TEST_P(WindowSystemChoice, eachPlatformGetsItsOwn) {
    const std::unique_ptr<WindowSystem> chosen =
        makeWindowSystem(QString::fromLatin1(GetParam().platform));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(std::type_index(typeid(*chosen)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Platforms, WindowSystemChoice,
                         testing::Values(Case{"xcb", typeid(X11WindowSystem)},
                                         Case{"wayland", kOnWayland},
                                         Case{"offscreen", typeid(PlainWindowSystem)},
                                         Case{"minimal", typeid(PlainWindowSystem)},
                                         Case{"eglfs", typeid(PlainWindowSystem)}));

TEST(WindowSystem, theApplicationOffscreenRunsOnTheToolkitsOwn) {
    const WindowSystem& system = windowSystem();
    EXPECT_EQ(std::type_index(typeid(system)), std::type_index(typeid(PlainWindowSystem)));
    // Chosen once: every use gets the same.
    EXPECT_EQ(&windowSystem(), &system);
}

} // namespace
