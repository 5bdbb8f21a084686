// A stand-in for the synthesizer's library that lacks one of the functions the game looks up: the
// build gives that one another name. Nothing in it is ever called; opening it has to fail first.
#include "sound/tune/FluidFunctions.h"

#define PIKO_STAND_IN(name)                                                                        \
    extern "C" void name() {}
PIKO_FLUID_FUNCTIONS(PIKO_STAND_IN)
