#pragma once
// Every variable of one ride. Flags hold 0 or 1.
#include <cstdint>

struct RideState {
    std::int32_t speed = 0;        // km/h, 0 to 60 in steps of 5
    std::int32_t elapsed = 0;      // ride time in whole seconds
    std::int32_t cat1Step = 0;     // walk-animation counter of the upper-lane cat
    std::int32_t cat2Step = 0;     // walk-animation counter of the lower-lane cat
    std::int32_t cat1Active = 0;   // the upper-lane cat is on the road
    std::int32_t cat2Active = 0;   // the lower-lane cat is on the road
    std::int32_t roll = 0;         // the clock tick's last draw, 0 to 14
    std::int32_t patrolActive = 0; // the police car is on the road
    std::int32_t remaining = 0;    // distance still to ride
    std::int32_t destination = 0;  // destination code, 0 to 3
    std::int32_t musicTicks = 0;   // clock ticks since the tune was last started, 0 to 36
};
