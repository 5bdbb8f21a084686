/*
 * A press replaces whatever was repeating, acts once and, where its action repeats, is kept with
 * its scene for later ticks. Each tick checks the window and that scene again before acting. A
 * release or an unplugged pad ends the repeat only if it began there.
 */
#include "window/gamepads/HeldGamepadControls.h"

HeldGamepadControls::HeldGamepadControls(GamepadTarget& window, Scheduler& scheduler,
                                         RepeatTiming timing)
    : m_window(window), m_repeat(scheduler, timing, [this] { repeat(); }) {}

void HeldGamepadControls::pressed(GamepadInput input, GamepadControl control) {
    // Comes before the checks, so a press that has no action here still ends the earlier repeat.
    forget();
    if (!m_window.isActive())
        return;
    const GamepadScene scene = m_window.scene();
    const std::optional<GamepadAction> action = gamepadAction(control, scene);
    if (!action)
        return;
    // The step may open a box, which runs until the player closes it; the repeat is set first.
    if (action->repeats) {
        m_repeating = Held{input, *action, scene};
        m_repeat.begin();
    }
    m_window.act(*action);
}

void HeldGamepadControls::released(GamepadInput input) {
    if (m_repeating && m_repeating->input == input)
        forget();
}

void HeldGamepadControls::padRemoved(int pad) {
    if (m_repeating && m_repeating->input.pad == pad)
        forget();
}

void HeldGamepadControls::forget() {
    m_repeat.end();
    m_repeating.reset();
}

void HeldGamepadControls::repeat() {
    if (!m_repeating || !m_window.isActive() || m_window.scene() != m_repeating->scene) {
        forget();
        return;
    }
    m_window.act(m_repeating->action);
}
