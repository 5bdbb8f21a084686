#pragma once
// Where time comes from. The program's scheduler runs on the toolkit's precise timers; the tests'
// one runs on a virtual clock that only moves when a test advances it.
#include <functional>

class Scheduler {
public:
    using SlotId = int;

    virtual ~Scheduler() = default;
    // A new periodic slot, not yet counting down.
    virtual SlotId add(std::function<void()> onTimeout) = 0;
    // Begins a full countdown of intervalMs, replacing any countdown under way; after each timeout
    // the slot counts the same interval again until it is stopped or started anew.
    virtual void start(SlotId slot, int intervalMs) = 0;
    virtual void stop(SlotId slot) = 0;
    virtual void remove(SlotId slot) = 0;
};
