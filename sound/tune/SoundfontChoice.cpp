/*
 * Picks a soundfont by comparing the presets a tune asks for with those the own soundfont holds.
 */
#include "sound/tune/SoundfontChoice.h"

#include "sound/tune/SoundfontPresets.h"
#include "sound/tune/TunePresets.h"

#include <algorithm>

SoundfontChoice SoundfontChoice::ownOrComplete(std::string own, std::string complete) {
    SoundfontChoice choice(std::move(own));
    choice.m_complete = std::move(complete);
    return choice;
}

std::string SoundfontChoice::forTune(std::span<const std::uint8_t> tune) const {
    if (m_complete.empty())
        return m_own;
    const auto held = presetsInSoundfont(m_own);
    if (!held)
        return m_complete;
    const std::vector<TunePreset> wanted = presetsOfTune(tune).presets;
    // The binary search relies on held being sorted in SoundfontPreset's order. One missing preset
    // out of five rejects the own soundfont; a tune that wants none keeps it.
    const bool holdsAll = std::all_of(wanted.begin(), wanted.end(), [&held](const TunePreset& p) {
        return std::binary_search(held->begin(), held->end(), SoundfontPreset{p.bank, p.program});
    });
    return holdsAll ? m_own : m_complete;
}
