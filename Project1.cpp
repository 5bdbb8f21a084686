// The program's entry: answers --help and --version, or says there is no display, or sets the
// process up and plays the game with the tune on the synthesizer.
#include "entry/CommandLine.h"
#include "entry/PlatformChoice.h"
#include "entry/ProcessSetup.h"
#include "game/Play.h"
#include "sound/tune/FluidTune.h"
#include "window/GameNames.h"

#include <cstdio>
#include <string>

namespace {

// The tune opens on the synthesizer's own thread; get() hands it over as the game's tune device.
TuneOpening openFluidTune(std::string midiPath, TuneOptions options) {
    return std::async(
        std::launch::deferred,
        [opening = FluidTune::openInBackground(std::move(midiPath), std::move(options))]() mutable
        -> std::unique_ptr<TuneDevice> { return opening.get(); });
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answer = commandLineAnswer(argc, argv, PIKO_VERSION)) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }
    // Without a display the toolkit would abort; the player gets a line of the program's own.
    if (const auto complaint = noDisplayMessage(argc, argv)) {
        std::fputs(complaint->c_str(), stderr);
        return 1;
    }
    const std::string startupId = setUpProcess(argc, argv, {kGameName, kGameIdText});
    return playGame(argc, argv, startupId, openFluidTune);
}
