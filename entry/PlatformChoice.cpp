#include "entry/PlatformChoice.h"

#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {

bool isPlatformOption(std::string_view argument) {
    return argument == "-platform" || argument == "--platform";
}

bool namesPlatform(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (isPlatformOption(argv[i]))
            return true;
    return false;
}

bool isSet(const char* value) {
    return value && *value;
}

// What the toolkit goes by: the last -platform argument, else the variable; empty for its
// default, which is a window system.
std::string_view chosenPlatforms(const char* variable, int argc, const char* const* argv) {
    std::string_view chosen = isSet(variable) ? variable : "";
    for (int i = 1; i + 1 < argc; ++i)
        if (isPlatformOption(argv[i]))
            chosen = argv[i + 1];
    return chosen;
}

// X and Wayland need a display; the others (offscreen, minimal, the frame buffer's) draw without.
bool needsDisplay(std::string_view platform) {
    platform = platform.substr(0, platform.find(':'));
    return platform.empty() || platform == "xcb" || platform.starts_with("wayland");
}

// A list "a;b" is tried in order: one platform that draws without a display is enough.
bool everyOneNeedsDisplay(std::string_view platforms) {
    for (;;) {
        const auto end = platforms.find(';');
        if (!needsDisplay(platforms.substr(0, end)))
            return false;
        if (end == std::string_view::npos)
            return true;
        platforms.remove_prefix(end + 1);
    }
}

bool hasDefaultWaylandSocket() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return isSet(runtime) && ::access((std::string(runtime) + "/wayland-0").c_str(), F_OK) == 0;
}

} // namespace

std::optional<std::string> preferredPlatforms(const char* chosenPlatform, const char* x11Display,
                                              int argc, const char* const* argv) {
    if (isSet(chosenPlatform) || namesPlatform(argc, argv) || !isSet(x11Display))
        return std::nullopt;
    // The toolkit tries them in order: Wayland where the X server cannot be reached.
    return "xcb;wayland";
}

bool lacksDisplay(const char* chosenPlatform, const Displays& displays, int argc,
                  const char* const* argv) {
    if (isSet(displays.x11Display) || isSet(displays.waylandDisplay) ||
        displays.defaultWaylandSocket)
        return false;
    return everyOneNeedsDisplay(chosenPlatforms(chosenPlatform, argc, argv));
}

std::optional<std::string> noDisplayMessage(int argc, const char* const* argv) {
    const Displays displays{std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                            hasDefaultWaylandSocket()};
    if (!lacksDisplay(std::getenv("QT_QPA_PLATFORM"), displays, argc, argv))
        return std::nullopt;
    return "piko: there is no display to open the window on (neither DISPLAY nor "
           "WAYLAND_DISPLAY is set)\n";
}
