#pragma once
// A pad of SDL's own making, for tests: it comes as a game controller with the standard layout,
// so that its presses pass through SDL's mapping code as a plugged-in pad's do. SDL reads what it
// is set to at the next pump of events, as it reads a real pad. It takes a rumble as a pad with two
// motors does, and keeps what it was last told.
#include <SDL.h>

#include <atomic>
#include <stdexcept>
#include <string>

class VirtualPad {
public:
    // A pad with the standard layout, or a joystick of another kind, which SDL has no layout for.
    explicit VirtualPad(SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                        const char* name = "Test Pad") {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
            throw std::runtime_error(std::string("no joysticks: ") + SDL_GetError());
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = static_cast<Uint16>(type);
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = name;
        description.userdata = this;
        description.Rumble = [](void* self, Uint16 low, Uint16 high) {
            auto* pad = static_cast<VirtualPad*>(self);
            pad->m_rumble = (low << 16) | high;
            pad->m_rumbles += 1;
            return 0;
        };
        const int index = SDL_JoystickAttachVirtualEx(&description);
        m_joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
        if (!m_joystick)
            throw std::runtime_error(std::string("no virtual pad: ") + SDL_GetError());
        m_id = SDL_JoystickInstanceID(m_joystick);
    }
    ~VirtualPad() {
        unplug();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(m_joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    // What SDL last read of the button, at the last pump of events of whoever pumps them.
    bool readAs(SDL_GameControllerButton button) const {
        return SDL_JoystickGetButton(m_joystick, button) == SDL_PRESSED;
    }
    // Whether a program has opened it as a game controller.
    bool openedAsController() const { return SDL_GameControllerFromInstanceID(m_id) != nullptr; }
    void axis(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(m_joystick, axis, static_cast<Sint16>(value));
    }
    // How many times the pad was told to rumble or to stop, and whether it rumbles now.
    int rumbles() const { return m_rumbles; }
    bool rumbling() const { return m_rumble != 0; }

    // Detached by its place in SDL's list, which moves as other pads come and go.
    void unplug() {
        if (!m_joystick)
            return;
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == m_id)
                SDL_JoystickDetachVirtual(index);
    }

private:
    SDL_Joystick* m_joystick = nullptr;
    SDL_JoystickID m_id = -1;
    // The two motors' strengths, set by whichever thread rumbles the pad.
    std::atomic<unsigned> m_rumble = 0;
    std::atomic<int> m_rumbles = 0;
};
