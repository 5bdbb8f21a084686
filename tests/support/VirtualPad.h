#pragma once
// A pad of SDL's own making, for tests: it comes as a game controller with the standard layout,
// so that its presses pass through SDL's mapping code as a plugged-in pad's do. SDL reads what it
// is set to at the next pump of events, as it reads a real pad.
#include <SDL.h>

#include <stdexcept>
#include <string>

class VirtualPad {
public:
    VirtualPad() {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
            throw std::runtime_error(std::string("no joysticks: ") + SDL_GetError());
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "Test Pad";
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
};
