#include "sound/tune/TuneLevel.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

TuneMix TuneLevel::mixFor(std::span<const std::uint8_t> tune) const {
    std::ifstream in(m_gameTune, std::ios::binary);
    // A game's tune that is missing or cannot be read reads as no bytes, and no tune that passed
    // the file check is empty.
    const std::vector<std::uint8_t> game(std::istreambuf_iterator<char>(in), {});
    if (std::ranges::equal(game, tune))
        return {.gain = kGameTuneGain, .chorus = false};
    return {.gain = kPlayersTuneGain, .chorus = true};
}
