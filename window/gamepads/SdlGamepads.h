#pragma once
// The pads SDL's game controller layer knows, with its database of the common pads' layouts. SDL's
// library is opened at the start, and a failure to open it leaves the game without pads. SDL
// starts here with its game controller subsystem alone: no video, no thread, and no signal
// handlers of its own, so that the game still ends on SIGTERM. Pads are kept by their instance id,
// which stays the pad's for as long as it is plugged in, unlike its place in SDL's device list.
#include "window/gamepads/GamepadControl.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

struct _SDL_GameController;
struct SdlLibrary;

class SdlGamepads {
public:
    // Where the pads' presses go as they are read.
    struct Receiver {
        std::function<void(GamepadInput, GamepadControl)> pressed;
        std::function<void(GamepadInput)> released;
        std::function<void(int pad)> removed;
    };

    // onQueued: SDL has queued a pad's coming or going, perhaps on another thread; called on the
    // thread that queued it, so it may only wake the window's thread.
    explicit SdlGamepads(std::function<void()> onQueued);
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's game controllers; the text says why they could not be.
    std::optional<std::string> start();
    // Reads what the pads did since the last call: pads come and go, and their presses go to the
    // receiver, or nowhere where it is null (what happened while the window was not active).
    void read(const Receiver* receiver);
    bool anyOpen() const { return !m_pads.empty(); }
    // The device node SDL reads each open pad from, by pad; empty where it names none.
    std::map<int, std::string> nodes() const;
    // Starts a rumble of `ms` on every open pad that has one; false where none has.
    bool rumble(int ms);
    // Ends the rumble of every pad.
    void stopRumble();

private:
    void open(int deviceIndex);
    // A joystick plugged in that SDL has no layout for: the player learns which and how to give
    // it one, once for each time it is plugged in.
    void joystickAdded(int deviceIndex);
    void close(int pad, const Receiver* receiver);
    void axisMoved(int pad, int axis, int value, const Receiver* receiver);

    std::function<void()> m_onQueued;
    // SDL's functions, once its library is open.
    const SdlLibrary* m_sdl = nullptr;
    bool m_started = false;
    std::map<int, _SDL_GameController*> m_pads;
    // The joysticks told about, by instance id, until they go.
    std::set<int> m_unmapped;
    // Each stick axis's or trigger's present direction, by pad and axis: -1, 0 or 1.
    std::map<std::pair<int, int>, int> m_axisDirections;
};
