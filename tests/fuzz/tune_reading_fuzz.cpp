// Fuzz target: any bytes as "piko.mid", through the game's file check and preset reader, and
// through FluidSynth's own player, which loads them from memory on a synthesizer with no audio
// output. The check accepts exactly what that player loads: what it passes, the player loads
// without an error and hands on the very messages the check read; what it refuses, the player
// does not load or plays nothing of. A difference aborts, as does a crash, and libFuzzer keeps the
// input.
#include "tests/fuzz/FluidSynthLoading.h"
#include "tests/fuzz/TuneReadingFault.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The synthesizer's errors while one input loads; its other chatter is dropped.
std::string g_errors;

void recordError(int, const char* message, void*) {
    g_errors += message ? message : "";
    g_errors += '\n';
}

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "tune reading: %s\n", what.c_str());
    std::abort();
}

bool quietenTheSynthesizer() {
    fluid_set_log_function(FLUID_PANIC, recordError, nullptr);
    fluid_set_log_function(FLUID_ERR, recordError, nullptr);
    for (const int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = quietenTheSynthesizer();
    (void)quiet;
    const std::span<const std::uint8_t> bytes(data, size);
    if (const std::string found = tuneReadingFault(bytes); !found.empty())
        fault(found);
    const std::string problem = midiDataProblem(bytes);
    // The player never loads a file with a chunk of another type where a track should begin: it
    // reads that type again after every skip, until the file ends or, when the length it skips
    // reads as negative, for ever. Such a file would only hang the run.
    if (problem == kOtherChunkBeforeTrack)
        return 0;
    g_errors.clear();
    const FluidSynthLoading fluid = loadInFluidSynth(bytes);
    if (const std::string found = loadingFault(bytes, fluid); !found.empty())
        fault(found);
    if (problem.empty() && !g_errors.empty())
        fault("the check passed a file the synthesizer reported: " + g_errors);
    return 0;
}
