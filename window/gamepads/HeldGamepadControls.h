#pragma once
// The controls held on every pad, and their repeat: a control acts once at its press and, where
// it repeats, again at the desktop's key repeat while held. As on the keyboard, the control
// pressed last repeats alone, and letting go of another leaves its repeat running. A repeat ends
// where the player has gone on (a box opened over the ride, a menu closed).
#include "window/gamepads/GamepadTarget.h"
#include "window/keys/KeyRepeat.h"

#include <optional>

class HeldGamepadControls {
public:
    HeldGamepadControls(GamepadTarget& window, Scheduler& scheduler, RepeatTiming timing);

    void pressed(GamepadInput input, GamepadControl control);
    void released(GamepadInput input);
    // The pad is gone: nothing it held goes on.
    void padRemoved(int pad);
    // The window is no longer active: nothing is held any more.
    void forget();

private:
    void repeat();

    struct Held {
        GamepadInput input;
        GamepadAction action;
        GamepadScene scene;
    };

    GamepadTarget& m_window;
    KeyRepeat m_repeat;
    std::optional<Held> m_repeating;
};
