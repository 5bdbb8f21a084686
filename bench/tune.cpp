// The tune device's share of the game's memory: this process's peak resident memory before the
// tune is opened and after it has been opened and played for a while, as the game does.
// Run in a folder holding piko.mid, with a sound server. Prints figures; it checks nothing.
#include "sound/tune/GameTuneOptions.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The synthesizer's buffers and the sound server's stream grow as the tune first plays.
constexpr auto kPlaying = std::chrono::seconds(15);

long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> kb;
            break;
        }
    }
    return kb;
}

} // namespace

int main() {
    const long before = peakResidentKb();
    try {
        FluidTune tune(kTuneName, gameTuneOptions(gameFilesIn(PIKO_BINARY_DIR, PIKO_BINARY_DIR)));
        tune.play();
        std::this_thread::sleep_for(kPlaying);
        const long after = peakResidentKb();
        tune.stop();
        std::printf("tune.before_kb %ld\ntune.after_kb %ld\ntune.share_kb %ld\n", before, after,
                    after - before);
    } catch (const TuneOpenError& error) {
        std::fprintf(stderr, "bench_tune: the tune did not open: %s\n", error.what());
        return 1;
    }
    return 0;
}
