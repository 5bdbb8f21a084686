#pragma once
// Which soundfont plays a tune. The game's own soundfont holds only the instruments of its own
// tune; a tune the player put in its place may ask for any General MIDI instrument, and then plays
// through the complete set the game's was cut from, itself cut to the instruments that tune plays.
#include <cstdint>
#include <span>
#include <string>

class SoundfontChoice {
public:
    // Always this soundfont, whatever the tune.
    SoundfontChoice(std::string soundfont) : m_own(std::move(soundfont)) {}
    SoundfontChoice(const char* soundfont) : m_own(soundfont) {}

    // own when it holds every preset the tune asks for, else complete.
    static SoundfontChoice ownOrComplete(std::string own, std::string complete);

    // The soundfont for the bytes of a tune that passed the MIDI file check. An own soundfont
    // that cannot be read counts as holding nothing.
    std::string forTune(std::span<const std::uint8_t> tune) const;

    // Whether the soundfont forTune chose is the complete set, to be cut to what the tune plays
    // before it is loaded. A single soundfont, given alone, is always loaded whole.
    bool cutsToTheTune(const std::string& chosen) const {
        return !m_complete.empty() && chosen == m_complete;
    }

private:
    std::string m_own;
    std::string m_complete; // empty: the own one always
};
