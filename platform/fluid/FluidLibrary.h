#pragma once
// The synthesizer's library, opened at run time. Linked as usual, it and its forty-odd
// dependencies would be loaded and relocated before main, while the window waits; opened here, on
// the thread that opens the tune, they load while the toolkit starts.
#include <fluidsynth.h>

// The soname of the library of FluidSynth 2, as the distribution installs it.
inline constexpr const char* FluidLibraryName = "libfluidsynth.so.3";

// The functions the game calls, by their own names and with their own types.
#define PIKO_FLUID_FUNCTIONS(X)                                                                    \
    X(new_fluid_settings)                                                                          \
    X(delete_fluid_settings)                                                                       \
    X(fluid_settings_setnum)                                                                       \
    X(fluid_settings_setint)                                                                       \
    X(fluid_settings_setstr)                                                                       \
    X(new_fluid_synth)                                                                             \
    X(delete_fluid_synth)                                                                          \
    X(fluid_synth_sfload)                                                                          \
    X(fluid_synth_all_sounds_off)                                                                  \
    X(fluid_synth_write_float)                                                                     \
    X(new_fluid_player)                                                                            \
    X(delete_fluid_player)                                                                         \
    X(fluid_player_add_mem)                                                                        \
    X(fluid_player_play)                                                                           \
    X(fluid_player_stop)                                                                           \
    X(fluid_player_seek)                                                                           \
    X(fluid_player_get_current_tick)                                                               \
    X(new_fluid_audio_driver)                                                                      \
    X(delete_fluid_audio_driver)                                                                   \
    X(fluid_set_log_function)

struct FluidLibrary {
#define PIKO_FLUID_POINTER(name) decltype(&::name) name = nullptr;
    PIKO_FLUID_FUNCTIONS(PIKO_FLUID_POINTER)
#undef PIKO_FLUID_POINTER
};

// Opens the library once for the life of the process; throws TuneOpenError with the dynamic
// loader's text when it cannot be opened or lacks a function, and tries again at the next call.
const FluidLibrary& fluidLibrary();
