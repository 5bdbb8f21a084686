#pragma once
// An interval timer with the semantics the game relies on: enabling a running timer does nothing,
// a changed interval restarts the countdown, the same interval does not, and stopping then
// starting waits a full interval.
#include "platform/Scheduler.h"

#include <functional>

class TTimer {
public:
    TTimer(Scheduler& scheduler, int interval, bool enabled);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    // Attaching the handler arms a timer that is enabled by design.
    void setOnTimer(std::function<void()> handler);

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int Interval() const { return m_interval; }
    void setInterval(int interval);

private:
    void arm();
    bool counting() const { return m_enabled && m_interval > 0 && m_handler; }

    Scheduler& m_scheduler;
    Scheduler::SlotId m_slot;
    int m_interval;
    bool m_enabled;
    std::function<void()> m_handler;
};
