// A pad for the real program, driven from outside its process. SDL loads this library in place of
// its own function table when SDL_DYNAMIC_API names it; it hands SDL back its real table with one
// function changed, SDL_JoystickPath, which names the nodes of the virtual pads made with one
// (VirtualPad::WithNode). Where PIKO_PAD_FIFO names a FIFO, it starts a thread that attaches SDL's
// virtual pads and presses their buttons on the commands, one a line, that it reads from it:
//   plug          a pad with a node, read as a pad on the kernel's input devices is
//   plug-polled   a pad SDL names no node for, which the program polls
//   unplug | press BUTTON | release BUTTON             (BUTTON as SDL names it: a, b, start, dpup)
//   report FILE    writes "RUMBLES on|off" to FILE: how often the pad was told to rumble or stop,
//                  and whether it rumbles now
// A button's new state is kept until the program has read it, so that no press is lost between
// two of its reads; the program reads its pads only while its window is active.
#include "tests/support/VirtualPad.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace {

using TableEntry = Sint32 (*)(Uint32, void*, Uint32);
using JoystickPath = const char* (*)(SDL_Joystick*);

// SDL_JoystickPath's place in the function table of SDL 2 on Linux, which only ever grows at its
// end; VirtualPad checks that SDL names its node.
constexpr Uint32 kJoystickPathEntry = 810;

JoystickPath sdlJoystickPath = nullptr;
std::mutex nodesMutex;
// By the pads' names; kept as long as the pad is plugged in, so that the text SDL hands out stays.
std::map<std::string, std::string> nodes;

const char* SDLCALL joystickPath(SDL_Joystick* joystick) {
    if (const char* name = joystick ? SDL_JoystickName(joystick) : nullptr) {
        const std::lock_guard lock(nodesMutex);
        if (const auto found = nodes.find(name); found != nodes.end())
            return found->second.c_str();
    }
    return sdlJoystickPath(joystick);
}

void waitUntilRead(const VirtualPad& pad, SDL_GameControllerButton button, bool down) {
    while (pad.readAs(button) != down)
        SDL_Delay(1);
}

void run(const std::string& command, std::unique_ptr<VirtualPad>& pad) {
    std::istringstream words(command);
    std::string verb, name;
    words >> verb >> name;
    if (verb == "plug" || verb == "plug-polled") {
        // The program's own start of its pads comes first.
        while (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
            SDL_Delay(1);
        pad = verb == "plug" ? std::make_unique<VirtualPad>(VirtualPad::WithNode{})
                             : std::make_unique<VirtualPad>();
        // Presses before the program opened the pad would reach the joystick, not the controller.
        while (!pad->openedAsController())
            SDL_Delay(1);
    } else if (verb == "unplug") {
        pad.reset();
    } else if (verb == "report" && pad) {
        // Written whole under another name first, so that the test never reads half a line.
        const std::string part = name + ".part";
        std::ofstream(part) << pad->rumbles() << (pad->rumbling() ? " on" : " off") << '\n';
        std::rename(part.c_str(), name.c_str());
    } else if ((verb == "press" || verb == "release") && pad) {
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
        pad->button(button, verb == "press");
        waitUntilRead(*pad, button, verb == "press");
    } else {
        std::fprintf(stderr, "pad remote: no such command: %s\n", command.c_str());
    }
}

void serve(std::string fifo) {
    std::unique_ptr<VirtualPad> pad;
    // Reopened after each writer, so that every command line of the test's reaches the pad.
    for (;;) {
        std::ifstream commands(fifo);
        for (std::string line; std::getline(commands, line);)
            run(line, pad);
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) void piko_pad_node_record(const char* name,
                                                                            const char* path) {
    const std::lock_guard lock(nodesMutex);
    if (path)
        nodes[name] = path;
    else
        nodes.erase(name);
}

extern "C" __attribute__((visibility("default"))) Sint32
SDL_DYNAPI_entry(Uint32 version, void* table, Uint32 size) {
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    auto entry = sdl ? reinterpret_cast<TableEntry>(dlsym(sdl, "SDL_DYNAPI_entry")) : nullptr;
    if (!entry)
        return -1;
    const Sint32 filled = entry(version, table, size);
    if (filled == 0 && size >= (kJoystickPathEntry + 1) * sizeof(void*)) {
        auto* entries = static_cast<void**>(table);
        sdlJoystickPath = reinterpret_cast<JoystickPath>(entries[kJoystickPathEntry]);
        entries[kJoystickPathEntry] = reinterpret_cast<void*>(&joystickPath);
    }
    if (const char* fifo = std::getenv("PIKO_PAD_FIFO"); fifo && filled == 0)
        std::thread(serve, std::string(fifo)).detach();
    return filled;
}
