#pragma once
// The real time of day, read from the system clock. It lies with the game's assembly, out of the
// rules' reach: they see only the TimeOfDay service, which the program hands them.
#include "platform/services.h"

#include <chrono>

class SystemTimeOfDay : public TimeOfDay {
public:
    std::uint32_t millisecondsSinceMidnight() override {
        using namespace std::chrono;
        const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
        return static_cast<std::uint32_t>(sinceEpoch.count() % (24LL * 60 * 60 * 1000));
    }
};
