#include "entry/PlatformChoice.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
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

// A display that is named but does not answer (a stale DISPLAY after a logout, an ssh session's
// forwarding that has gone) makes the toolkit abort just as no display does: the program asks
// first. For X that is a whole connection, which also finds a server that turns it away.
bool x11Answers(const char* name) {
    Display* display = XOpenDisplay(name);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

// A compositor listens at its socket: WAYLAND_DISPLAY is the socket's path when absolute, else
// its name in the runtime folder.
bool waylandAnswers(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string path =
        name.starts_with('/') ? name : (isSet(runtime) ? std::string(runtime) + "/" + name : "");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answers =
        fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return answers;
}

const char* ifAnswering(const char* display, bool (*answers)(const char*)) {
    return isSet(display) && answers(display) ? display : nullptr;
}

// The displays the environment names that did not answer, as "DISPLAY=:79".
std::string silentDisplays(const char* x11Display, const char* waylandDisplay) {
    std::string names;
    if (isSet(x11Display))
        names = std::string("DISPLAY=") + x11Display;
    if (isSet(waylandDisplay))
        names += (names.empty() ? "" : " nor ") + std::string("WAYLAND_DISPLAY=") + waylandDisplay;
    return names;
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
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    // A platform that draws without a display needs none to be asked.
    if (!lacksDisplay(chosen, Displays{nullptr, nullptr, false}, argc, argv))
        return std::nullopt;
    const char* x11Display = std::getenv("DISPLAY");
    const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    const Displays answering{
        ifAnswering(x11Display, x11Answers),
        ifAnswering(waylandDisplay, [](const char* name) { return waylandAnswers(name); }),
        !isSet(waylandDisplay) && waylandAnswers("wayland-0")};
    if (!lacksDisplay(chosen, answering, argc, argv))
        return std::nullopt;
    const std::string silent = silentDisplays(x11Display, waylandDisplay);
    if (silent.empty())
        return "piko: there is no display to open the window on (neither DISPLAY nor "
               "WAYLAND_DISPLAY is set)\n";
    const bool both = isSet(x11Display) && isSet(waylandDisplay);
    return "piko: there is no display to open the window on (" +
           (both ? "neither " + silent + " answers" : silent + " does not answer") + ")\n";
}
