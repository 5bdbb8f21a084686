#pragma once
// The soundfont cutter's library in the game, opened at run time beside the synthesizer's.
#include "sound/tune/SoundfontCut.h"

// The soname of libinstpatch 1.0, as the distribution installs it.
inline constexpr const char* kInstpatchLibraryName = "libinstpatch-1.0.so.2";

// Opens and initializes the library once for the life of the process, before the synthesizer's
// first synthesizer is made (see the opening); throws RunTimeLibraryError (or the
// synthesizer's TuneOpenError) when it cannot be opened or lacks a function, and tries again at the
// next call.
const InstpatchLibrary& instpatchLibrary();
