/*
 * gameEnvironment only reads the environment and returns a list of changes; setUpProcess applies
 * that list, then sets the signal and the mask.
 */
#include "entry/ProcessSetup.h"

#include "entry/PlatformChoice.h"
#include "platform/FileBytes.h"

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// Reading the mask means setting it for a moment, for every thread.
mode_t currentCreationMask() {
    // umask returns the old mask only while installing a new one, so 0 goes in and the old value
    // straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

std::vector<EnvironmentChange> gameEnvironment(int argc, const char* const* argv,
                                               const TuneStreamName& tuneStream) {
    std::vector<EnvironmentChange> changes;
    // An empty QT_QPA_PLATFORM counts as not chosen, so this entry replaces: otherwise setenv
    // would keep the empty value.
    if (const auto platforms =
            preferredPlatforms(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), argc, argv))
        changes.push_back({"QT_QPA_PLATFORM", *platforms, true});
    for (const auto& [name, value] : tuneStreamProperties(tuneStream))
        changes.push_back({name, value, false});
    return changes;
}

std::string setUpProcess(int argc, const char* const* argv, const TuneStreamName& tuneStream) {
    for (const EnvironmentChange& change : gameEnvironment(argc, argv, tuneStream))
        ::setenv(change.name.c_str(), change.value.c_str(), change.replace ? 1 : 0);
    std::signal(SIGXFSZ, SIG_IGN);
    useCreationMask(currentCreationMask());
    const char* startupId = std::getenv("DESKTOP_STARTUP_ID");
    // A std::string cannot be built from a null pointer, so an unset variable becomes "".
    return startupId ? startupId : "";
}
