#pragma once
// Which held key repeats, by the desktop's rule that the key pressed last repeats alone. The
// keyboard repeats every key but the modifiers, yet Shift brakes: held, it repeats here at the
// desktop's pace, and while it does, the repeats the keyboard goes on making of a key held before
// it do not act. Keys are told apart as physical keys, since a key's press and its release can
// report different symbols when a modifier changes between them.
#include "window/keys/KeyRepeat.h"

#include <cstdint>
#include <optional>

// What tells one physical key from another: its scan code, or where the window system gives none
// (a synthetic event), the key's code.
struct PhysicalKey {
    unsigned scanCode = 0;
    int keyCode = 0;

    bool operator==(const PhysicalKey& other) const;
};

struct KeyEvent {
    PhysicalKey key;
    // When the window system saw it, in milliseconds.
    std::uint64_t time = 0;
    bool isShift = false;
    // The keyboard's own repeat of a held key, as far as the toolkit could tell.
    bool autoRepeat = false;
};

class HeldKeys {
public:
    HeldKeys(Scheduler& scheduler, RepeatTiming shiftRepeat, std::function<void()> onShiftRepeat);

    // Whether the key's press acts; a held Shift's repeats begin with its first press.
    bool pressed(const KeyEvent& down);
    void released(const KeyEvent& up);
    // The keys went elsewhere (another window, a box): none is held here any more.
    void forget();

private:
    bool isKeyboardRepeat(const KeyEvent& down) const;

    KeyRepeat m_shiftRepeat;
    // The Shift key whose repeats run: only letting go of that one ends them.
    PhysicalKey m_repeatingShift;
    // The release that came last, if no press came after it.
    std::optional<KeyEvent> m_lastRelease;
};
