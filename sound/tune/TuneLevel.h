#pragma once
// How loud the synthesizer plays a tune. The game's own tune is quiet and sparse and was set for a
// gain of 0.5; a player's tune may be a dense orchestral piece, which at that gain drives the
// output past full scale. A player's tune plays at the synthesizer's own default, the level its
// own player gives every tune, where no dense General MIDI tune reaches full scale.
#include <cstdint>
#include <span>
#include <string>

class TuneLevel {
public:
    static constexpr double kPlayersTuneGain = 0.2;
    static constexpr double kGameTuneGain = 0.5;

    // Every tune at a player's level.
    TuneLevel() = default;
    // The game's own tune, known by the bytes of this file, at its own level.
    explicit TuneLevel(std::string gameTune) : m_gameTune(std::move(gameTune)) {}

    // The synthesizer's gain for the bytes of a tune.
    double gainFor(std::span<const std::uint8_t> tune) const;

private:
    std::string m_gameTune;
};
