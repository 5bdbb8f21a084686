#pragma once
// The game's random source. The clock tick reseeds it every second from the time of day and draws
// once, so seeds about 1000 apart must give unrelated draws: each draw is the next step of the
// splitmix64 sequence started at the seed, whose finaliser lets every bit of the seed change
// about half the bits of the result.
#include "platform/services.h"

class SplitMixRandom : public RandomSource {
public:
    void reseed(std::uint32_t seed) override { m_state = seed; }
    int draw(int bound) override {
        m_state += 0x9E3779B97F4A7C15u;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        z ^= z >> 31;
        // The top 32 bits scaled to the bound: no value's chance is off by more than 2^-32.
        return static_cast<int>(((z >> 32) * static_cast<std::uint64_t>(bound)) >> 32);
    }

private:
    std::uint64_t m_state = 0;
};
