/*
 * Looks up the listed SDL functions in the opened library and returns the filled table.
 */
#include "window/gamepads/SdlLibrary.h"

const SdlLibrary& sdlLibrary() {
    return openedOnce<SdlLibrary>([] {
        void* handle = openRunTimeLibrary(kSdlLibraryName);
        SdlLibrary library;
        PIKO_SDL_FUNCTIONS(PIKO_RUNTIME_FIND)
        return library;
    });
}
