#include "window/keys/HeldKeys.h"

bool PhysicalKey::operator==(const PhysicalKey& other) const {
    if (scanCode != 0 || other.scanCode != 0)
        return scanCode == other.scanCode;
    return keyCode == other.keyCode;
}

HeldKeys::HeldKeys(Scheduler& scheduler, RepeatTiming shiftRepeat,
                   std::function<void()> onShiftRepeat)
    : m_shiftRepeat(scheduler, shiftRepeat, std::move(onShiftRepeat)) {}

bool HeldKeys::pressed(const KeyEvent& down) {
    const bool keyboardRepeat = isKeyboardRepeat(down);
    m_lastRelease.reset();
    if (keyboardRepeat && !down.isShift)
        return !m_shiftRepeat.running();
    // A new key takes the repeat over; so does a keyboard that repeats Shift itself.
    m_shiftRepeat.end();
    if (down.isShift && !keyboardRepeat) {
        m_repeatingShift = down.key;
        m_shiftRepeat.begin();
    }
    return true;
}

void HeldKeys::released(const KeyEvent& up) {
    m_lastRelease = up;
    if (up.key == m_repeatingShift)
        m_shiftRepeat.end();
}

void HeldKeys::forget() {
    m_lastRelease.reset();
    m_shiftRepeat.end();
}

bool HeldKeys::isKeyboardRepeat(const KeyEvent& down) const {
    // An X server repeats a key as its release and a new press at one and the same time. The
    // toolkit tells so only when it has read the press by the time it hands the release on, which
    // on a busy machine it often has not.
    return down.autoRepeat ||
           (m_lastRelease && m_lastRelease->key == down.key && m_lastRelease->time == down.time);
}
