#pragma once
// How the synthesizer mixes a tune. The game's own tune is quiet and sparse and was set for a gain
// of 0.5, with no chorus (it sends none to it); a player's tune may be a dense orchestral piece,
// which at that gain drives the output past full scale. A player's tune plays as FluidSynth's own
// player plays every tune: at the synthesizer's default gain, where no dense General MIDI tune
// reaches full scale, and with its chorus, which many General MIDI tunes send much of their sound
// to (without it, such a tune sounds up to 11 dB quieter).
#include <cstdint>
#include <span>
#include <string>

struct TuneMix {
    double gain;
    bool chorus;
};

class TuneLevel {
public:
    static constexpr double kPlayersTuneGain = 0.2;
    static constexpr double kGameTuneGain = 0.5;

    // Every tune at a player's level.
    TuneLevel() = default;
    // The game's own tune, known by the bytes of this file, at its own level.
    explicit TuneLevel(std::string gameTune) : m_gameTune(std::move(gameTune)) {}

    // How the synthesizer mixes the tune of these bytes.
    TuneMix mixFor(std::span<const std::uint8_t> tune) const;
    // The synthesizer's gain for the bytes of a tune.
    double gainFor(std::span<const std::uint8_t> tune) const { return mixFor(tune).gain; }

private:
    std::string m_gameTune;
};
