#pragma once
// The soundfont presets a tune asks the synthesizer for, so that a soundfont made for the tune can
// hold those and nothing else.
#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <vector>

struct TunePreset {
    int bank = 0;
    int program = 0;
    int channel = 1; // the first channel, counted from 1, that asks for it

    // Ordered and told apart by bank and program alone.
    bool operator==(const TunePreset& other) const {
        return bank == other.bank && program == other.program;
    }
    auto operator<=>(const TunePreset& other) const {
        return std::tie(bank, program) <=> std::tie(other.bank, other.program);
    }
};

struct TunePresets {
    std::vector<TunePreset> presets; // each once, by bank and program
    std::string problem;             // why the bytes are no tune; empty when they are one
};

// Every preset a program change selects, and the preset a channel starts with where a note sounds
// before any program change, as the synthesizer picks them behind the player's router: the drum
// channel 10 takes its kits from bank 128, the others take the bank of their last bank select;
// the system exclusive messages the synthesizer acts on (General MIDI system on, Roland's mode
// set and "use for rhythm part") reset it or change a channel's kind as they do there. The tracks
// are followed as they play, all at once: their messages merged by tick, and at the same tick in
// track order, each track's in its own order, as the synthesizer's player sends them.
TunePresets presetsOfTune(std::span<const std::uint8_t> tune);
