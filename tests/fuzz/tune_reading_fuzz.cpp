// Fuzz target: any bytes as "piko.mid", through the game's file check and preset reader, and, when
// the check passes them, through FluidSynth's own loader: a player on a synthesizer with no audio
// output loads them from memory and plays one second. The check promises that the synthesizer
// reads what it passes, so an error the synthesizer logs for such a file is a fault, as is a
// crash. A fault aborts, and libFuzzer keeps the input.
#include "tests/fuzz/TuneReadingFault.h"

#include <fluidsynth.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int SampleRate = 44100;
constexpr int Block = 1024;

// The synthesizer's errors while one input plays; its other chatter is dropped.
std::string g_errors;

void recordError(int, const char* message, void*) {
    g_errors += message ? message : "";
    g_errors += '\n';
}

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "tune reading: %s\n", what.c_str());
    std::abort();
}

// One synthesizer for the whole run, set up as the game's, with the game's soundfont loaded once.
struct Synthesizer {
    Synthesizer() {
        fluid_set_log_function(FLUID_PANIC, recordError, nullptr);
        fluid_set_log_function(FLUID_ERR, recordError, nullptr);
        for (const int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
        settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.sample-rate", SampleRate);
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 0);
        fluid_settings_setint(settings, "synth.polyphony", 64);
        fluid_settings_setint(settings, "synth.chorus.active", 0);
        fluid_settings_setint(settings, "player.reset-synth", 0);
        synth = new_fluid_synth(settings);
        if (!synth || fluid_synth_sfload(synth, PIKO_FUZZ_SOUNDFONT, 1) == FLUID_FAILED)
            fault("the synthesizer or its soundfont did not open: " + g_errors);
    }
    fluid_settings_t* settings;
    fluid_synth_t* synth;
};

void playOneSecond(fluid_synth_t* synth, const std::uint8_t* data, std::size_t size) {
    static std::vector<float> left(Block), right(Block);
    fluid_synth_system_reset(synth);
    g_errors.clear();
    fluid_player_t* player = new_fluid_player(synth);
    if (!player || fluid_player_add_mem(player, data, size) != FLUID_OK ||
        fluid_player_play(player) != FLUID_OK)
        fault("the player did not take the file: " + g_errors);
    for (int done = 0; done < SampleRate; done += Block)
        fluid_synth_write_float(synth, Block, left.data(), 0, 1, right.data(), 0, 1);
    delete_fluid_player(player);
    if (!g_errors.empty())
        fault("the check passed a file the synthesizer did not play: " + g_errors);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Synthesizer synthesizer;
    const std::span<const std::uint8_t> bytes(data, size);
    if (const std::string found = tuneReadingFault(bytes); !found.empty())
        fault(found);
    if (midiDataProblem(bytes).empty())
        playOneSecond(synthesizer.synth, data, size);
    return 0;
}
