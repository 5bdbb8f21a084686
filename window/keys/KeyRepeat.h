#pragma once
// Repeats of a held key that the keyboard does not repeat itself: the first after the delay, then
// one every interval, until the key is let go.
#include "platform/Scheduler.h"

#include <functional>

struct RepeatTiming {
    int delayMs;
    int intervalMs;
};

// What a desktop that tells nothing is taken to use: half a second, then 30 a second.
inline constexpr RepeatTiming kDefaultRepeat{500, 33};

class KeyRepeat {
public:
    KeyRepeat(Scheduler& scheduler, RepeatTiming timing, std::function<void()> onRepeat);
    ~KeyRepeat();
    KeyRepeat(const KeyRepeat&) = delete;
    KeyRepeat& operator=(const KeyRepeat&) = delete;

    // The key went down: the delay begins anew.
    void begin();
    void end();
    bool running() const { return m_running; }

private:
    void repeat();

    Scheduler& m_scheduler;
    RepeatTiming m_timing;
    std::function<void()> m_onRepeat;
    Scheduler::SlotId m_slot;
    bool m_running = false;
    bool m_waitingForDelay = false;
};
