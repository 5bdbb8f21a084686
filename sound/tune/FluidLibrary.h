#pragma once
// The synthesizer's library, opened at run time. Linked as usual, it and its forty-odd
// dependencies would be loaded and relocated before main, while the window waits; opened here, on
// the thread that opens the tune, they load while the window is built.
#include "platform/RunTimeLibrary.h"
#include "sound/tune/FluidFunctions.h"

#include <fluidsynth.h>

// The soname of the library of FluidSynth 2, as the distribution installs it.
inline constexpr const char* kFluidLibraryName = "libfluidsynth.so.3";

struct FluidLibrary {
    PIKO_FLUID_FUNCTIONS(PIKO_RUNTIME_POINTER)
    // The size of the OpenMP team the calling thread starts, where the library was built with
    // OpenMP (it then reads a soundfont's samples in parallel); null where it was not.
    void (*omp_set_num_threads)(int) = nullptr;
};

// Opens the library once for the life of the process; throws TuneOpenError with the dynamic
// loader's text when it cannot be opened or lacks a function, and tries again at the next call.
const FluidLibrary& fluidLibrary();

// Opens this file of the library and finds every function in it, or throws as above. The library
// stays loaded for the life of the process.
FluidLibrary openFluidLibrary(const char* file);
