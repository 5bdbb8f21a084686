#pragma once
// The presets a SoundFont 2 file holds, read from its preset headers alone: a few hundred bytes,
// where loading the soundfont reads every sample.
#include <compare>
#include <optional>
#include <string>
#include <vector>

struct SoundfontPreset {
    int bank = 0;
    int program = 0;
    auto operator<=>(const SoundfontPreset&) const = default;
};

// The file's presets, sorted; nothing when it cannot be read or is no SoundFont 2 file.
std::optional<std::vector<SoundfontPreset>> presetsInSoundfont(const std::string& path);
