#include "entry/PlatformChoice.h"

#include <string_view>

namespace {

bool namesPlatform(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform")
            return true;
    }
    return false;
}

bool isSet(const char* value) {
    return value && *value;
}

} // namespace

std::optional<std::string> preferredPlatforms(const char* chosenPlatform, const char* x11Display,
                                              int argc, const char* const* argv) {
    if (isSet(chosenPlatform) || namesPlatform(argc, argv) || !isSet(x11Display))
        return std::nullopt;
    // The toolkit tries them in order: Wayland where the X server cannot be reached.
    return "xcb;wayland";
}
