#pragma once
// SDL's library, opened when the pads start instead of linked. Linked, it and the libraries it
// brings would be loaded and relocated before main at every start, although nothing calls SDL
// before the first window is on the screen, and a build without the synthesizer's library, which
// depends on SDL, would never load it before then.
#include "platform/RunTimeLibrary.h"

#include <SDL.h>

// The soname of SDL 2's library, as the distribution installs it.
inline constexpr const char* kSdlLibraryName = "libSDL2-2.0.so.0";

#define PIKO_SDL_FUNCTIONS(X)                                                                      \
    X(SDL_AddEventWatch)                                                                           \
    X(SDL_DelEventWatch)                                                                           \
    X(SDL_GameControllerClose)                                                                     \
    X(SDL_GameControllerGetJoystick)                                                               \
    X(SDL_GameControllerHasRumble)                                                                 \
    X(SDL_GameControllerOpen)                                                                      \
    X(SDL_GameControllerRumble)                                                                    \
    X(SDL_GetError)                                                                                \
    X(SDL_InitSubSystem)                                                                           \
    X(SDL_IsGameController)                                                                        \
    X(SDL_JoystickGetDeviceGUID)                                                                   \
    X(SDL_JoystickGetDeviceInstanceID)                                                             \
    X(SDL_JoystickGetGUIDString)                                                                   \
    X(SDL_JoystickInstanceID)                                                                      \
    X(SDL_JoystickNameForIndex)                                                                    \
    X(SDL_JoystickPath)                                                                            \
    X(SDL_PollEvent)                                                                               \
    X(SDL_PumpEvents)                                                                              \
    X(SDL_QuitSubSystem)                                                                           \
    X(SDL_SetHint)

struct SdlLibrary {
    PIKO_SDL_FUNCTIONS(PIKO_RUNTIME_POINTER)
};

// Opens the library once for the life of the process, or throws RunTimeLibraryError with the
// loader's words and tries again at the next call.
const SdlLibrary& sdlLibrary();
