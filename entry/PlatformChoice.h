#pragma once
// Which of the toolkit's window systems the game asks for. On a Wayland session that also runs an
// X server the game goes through X, where the desktop's own frame honours the fixed size and the
// absent minimise and maximise buttons; native Wayland is left for sessions without an X server
// and for a player who names it.
#include <optional>
#include <string>

// The list for QT_QPA_PLATFORM, or nothing when the player chose a platform already (in that
// variable or with -platform) or when there is no X display to try first.
std::optional<std::string> preferredPlatforms(const char* chosenPlatform, const char* x11Display,
                                              int argc, const char* const* argv);

// Where the toolkit could open a window: the displays the environment names, and whether a
// Wayland compositor listens at the default socket, which Wayland clients use when none is named.
struct Displays {
    const char* x11Display;
    const char* waylandDisplay;
    bool defaultWaylandSocket;
};

// True when every window system the toolkit would try needs a display and there is none: the
// toolkit would then abort. A platform that needs none, such as offscreen, is left to it.
bool lacksDisplay(const char* chosenPlatform, const Displays& displays, int argc,
                  const char* const* argv);

// The line the program prints on standard error before it ends with exit code 1, when this
// environment and command line leave it no display; nothing when there is one.
std::optional<std::string> noDisplayMessage(int argc, const char* const* argv);
