#pragma once
// What the game's own reading of a tune file may never do: the file check and the preset reader
// disagree on whether the bytes are a tune, or the reader names a preset the synthesizer has no
// number for. Shared by the fuzz target and the test that replays what the fuzzer kept.
#include "sound/tune/MidiFileCheck.h"
#include "sound/tune/TunePresets.h"

#include <span>
#include <string>

inline std::string tuneReadingFault(std::span<const std::uint8_t> bytes) {
    const std::string problem = midiDataProblem(bytes);
    const TunePresets found = presetsOfTune(bytes);
    if (found.problem != problem)
        return "the check says \"" + problem + "\", the preset reader \"" + found.problem + "\"";
    if (!problem.empty() && !found.presets.empty())
        return "presets of bytes that are no tune";
    for (const TunePreset& preset : found.presets) {
        const bool known = (preset.bank >= 0 && preset.bank <= 128) && preset.program >= 0 &&
                           preset.program < 128 && preset.channel >= 1 && preset.channel <= 16;
        if (!known)
            return "a preset out of range: bank " + std::to_string(preset.bank) + ", program " +
                   std::to_string(preset.program) + ", channel " + std::to_string(preset.channel);
    }
    return {};
}
