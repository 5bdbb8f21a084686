#pragma once
// Checks a tune file before the synthesizer gets it. The synthesizer takes any file name, looks at
// no more than the first four bytes, and fails in silence later when it plays; this check walks
// the whole file the way the synthesizer will read it, so that opening the tune can say what is
// wrong, in the player's words.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The bytes of a tune file, or why it cannot be played.
struct MidiFileContents {
    std::vector<std::uint8_t> bytes; // the whole file, when it passed
    std::string problem;             // empty when it passed
};

// Reads a standard MIDI file and checks it.
MidiFileContents readMidiFile(const std::string& path);

// One message of a track that the synthesizer's player sends on: where it lies, its status byte
// (running status spelled out) and its data: the one or two data bytes of a channel message, as
// they are, top bit and all, or the bytes of a system exclusive message (status 0xF0) after its
// length, its closing 0xF7 included. A system exclusive message of no bytes is no message.
struct TrackMessage {
    std::uint64_t tick; // from the start of the tune, in the file's time units
    std::uint8_t status;
    std::span<const std::uint8_t> data;
};
using TrackMessageSink = std::function<void(const TrackMessage&)>;

// The reason for a chunk of another type where a track should begin.
inline constexpr const char* kOtherChunkBeforeTrack = "トラックの前に別の種類のチャンクがあります";

// Why these bytes are not a MIDI file the synthesizer can play; empty when they are one. The sink,
// if given, sees every channel and system exclusive message of the tracks checked so far, track
// by track in file order.
std::string midiDataProblem(std::span<const std::uint8_t> bytes, const TrackMessageSink& sink = {});
