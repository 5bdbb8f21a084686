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
