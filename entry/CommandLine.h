#pragma once
// The two questions the program answers on its command line. They are answered before anything
// opens, so they work with no display and no sound server; every other argument is the window
// toolkit's.
#include <optional>
#include <string>
#include <string_view>

// The text to print for "--help" or "--version" (whichever comes first), or nothing when the
// game is to start.
std::optional<std::string> commandLineAnswer(int argc, const char* const* argv,
                                             std::string_view version);
