#pragma once
// What the desktop's volume mixer shows for the tune's stream. The synthesizer gives the sound
// server its own name for every stream it opens; the sound server's client library lets the
// environment add and override properties, and that is the one way in from outside.
#include <string>
#include <utility>
#include <vector>

// The kind of sound, as the sound server's policies and the mixer sort streams.
inline constexpr const char* kTuneStreamRole = "game";

struct TuneStreamName {
    std::string applicationName; // the name the player knows the game by
    std::string iconName;        // the desktop's icon id
};

// The sound server's client library lets the environment add and override properties; these
// name the stream. Each is set only where the player has not set it already. The synthesizer is
// told no role of its own, so that it leaves them be.
std::vector<std::pair<std::string, std::string>> tuneStreamProperties(const TuneStreamName& name);
