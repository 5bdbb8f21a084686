#pragma once
// The game's random source: a 32-bit linear congruential generator whose high bits pick the draw.
#include "services.h"

class LcgRandom : public RandomSource {
public:
    void reseed(std::uint32_t seed) override { m_state = seed; }
    int draw(int bound) override {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<int>(
            (static_cast<std::uint64_t>(m_state) * static_cast<unsigned>(bound)) >> 32);
    }

private:
    std::uint32_t m_state = 0;
};
