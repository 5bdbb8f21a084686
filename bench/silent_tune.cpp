// The game without its tune, for the benchmark: the program's own set-up and the game itself, with
// a tune that opens at once, on no thread, and never sounds, so that the program's start and window
// can be weighed without the synthesizer's share. Nothing of the synthesizer's library is loaded.
#include "entry/ProcessSetup.h"
#include "game/Play.h"
#include "window/GameNames.h"

#include <string>

namespace {

class SilentTune : public TuneDevice {
public:
    void play() override {}
    void stop() override {}
    void seekToStart() override {}
};

TuneOpening openSilentTune(std::string, TuneOptions) {
    std::promise<std::unique_ptr<TuneDevice>> opened;
    opened.set_value(std::make_unique<SilentTune>());
    return opened.get_future();
}

} // namespace

int main(int argc, char** argv) {
    const std::string startupId = setUpProcess(argc, argv, {kGameName, kGameIdText});
    return playGame(argc, argv, startupId, openSilentTune);
}
