#include "sound/tune/InstpatchLibrary.h"

#include "sound/tune/FluidLibrary.h"

const InstpatchLibrary& instpatchLibrary() {
    return openedOnce<InstpatchLibrary>([] {
        // Loaded already as a dependency of the synthesizer's library: opening it here only finds
        // it, and its functions.
        fluidLibrary();
        void* handle = openRunTimeLibrary(kInstpatchLibraryName);
        InstpatchLibrary library;
        PIKO_INSTPATCH_FUNCTIONS(PIKO_RUNTIME_FIND)
        // Initialized once and never closed. The synthesizer initializes it too, for a loader of
        // its own, and closes it with each synthesizer it deletes; once closed by the last, it
        // cannot be initialized again in the process, and would refuse to copy a preset.
        library.ipatch_init();
        return library;
    });
}
