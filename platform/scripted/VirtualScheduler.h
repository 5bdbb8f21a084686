#pragma once
// A scheduler on a virtual clock: nothing happens until a test advances it, and then due slots
// fire in order of due time, ties in order of creation, each at its own moment.
#include "platform/Scheduler.h"

#include <cstdint>
#include <map>

class VirtualScheduler : public Scheduler {
public:
    SlotId add(std::function<void()> onTimeout) override;
    void start(SlotId slot, int intervalMs) override;
    void stop(SlotId slot) override;
    void remove(SlotId slot) override;

    std::int64_t now() const { return m_now; }
    // Fires everything due up to now + ms, then leaves the clock there.
    void advance(std::int64_t ms);
    // Moves the clock to the next due slot and fires it; false when nothing is counting down.
    bool fireNext();
    bool counting(SlotId slot) const;

private:
    struct Slot {
        std::function<void()> onTimeout;
        int interval = 0;
        std::int64_t due = 0;
        bool armed = false;
    };
    // The armed slot due first, or m_slots.end().
    std::map<SlotId, Slot>::iterator nextDue();
    void fire(std::map<SlotId, Slot>::iterator it);

    std::map<SlotId, Slot> m_slots;
    SlotId m_nextId = 1;
    std::int64_t m_now = 0;
};
