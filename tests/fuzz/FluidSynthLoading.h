#pragma once
// What FluidSynth's own MIDI file player makes of a file's bytes, and whether the game's file check
// agrees. The player loads the bytes from memory on a synthesizer with no audio output and runs
// through them as fast as its clock allows for one second of sound; it sends its messages to a
// recorder rather than to the synthesizer. Shared by the fuzz target and the tune tests, which link
// FluidSynth itself.
#include "sound/tune/MidiFileCheck.h"

#include <fluidsynth.h>

#include <algorithm>
#include <compare>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

// A message as the player hands it on: a system exclusive message by its length alone.
struct PlayerMessage {
    int type;
    int channel;
    int first;
    int second;
    auto operator<=>(const PlayerMessage&) const = default;
};

struct FluidSynthLoading {
    // The player loaded the file: a file it fails to load ends it at its first block of sound.
    bool loaded = false;
    std::vector<PlayerMessage> sent; // channel and system exclusive messages, sorted
    int tickReached = 0;
};

namespace fluid_loading {

constexpr int SampleRate = 44100;
constexpr int Block = 1024;

inline fluid_synth_t* silentSynthesizer() {
    static fluid_synth_t* const synth = [] {
        fluid_settings_t* settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.sample-rate", SampleRate);
        fluid_settings_setint(settings, "synth.reverb.active", 0);
        fluid_settings_setint(settings, "synth.chorus.active", 0);
        return new_fluid_synth(settings);
    }();
    return synth;
}

inline int recordMessage(void* data, fluid_midi_event_t* event) {
    const int type = fluid_midi_event_get_type(event);
    if (type < 0x80) // the text, lyrics and tempo events it hands on too
        return FLUID_OK;
    // The key and velocity are the event's two parameters, whatever its type; a system exclusive
    // message keeps its length in the first.
    const bool bend = type == 0xE0;
    const bool exclusive = type == 0xF0;
    static_cast<std::vector<PlayerMessage>*>(data)->push_back(
        {type, exclusive ? 0 : fluid_midi_event_get_channel(event),
         bend ? fluid_midi_event_get_pitch(event) : fluid_midi_event_get_key(event),
         bend || exclusive ? 0 : fluid_midi_event_get_velocity(event)});
    return FLUID_OK;
}

// The fastest tempo the player takes, but no faster than a hundred thousand ticks a millisecond,
// so that a second of sound stays within the player's count of ticks.
inline double fastTempo(std::span<const std::uint8_t> bytes) {
    const int division = bytes.size() >= 14 ? (bytes[12] << 8 | bytes[13]) : 0;
    return std::max(1.0, division / 100.0);
}

// The messages the check read, as the player would hand them on, up to a tick.
inline std::vector<PlayerMessage> checkedMessages(std::span<const std::uint8_t> bytes,
                                                  std::uint64_t upTo, std::uint64_t& lastTick) {
    std::vector<PlayerMessage> messages;
    lastTick = 0;
    midiDataProblem(bytes, [&](const TrackMessage& m) {
        lastTick = std::max(lastTick, m.tick);
        if (m.tick > upTo)
            return;
        const int type = m.status == 0xF0 ? 0xF0 : m.status & 0xF0;
        if (type == 0xF0) {
            const int length = static_cast<int>(m.data.size()) - (m.data.back() == 0xF7 ? 1 : 0);
            messages.push_back({type, 0, length, 0});
        } else if (type == 0xE0) {
            messages.push_back(
                {type, m.status & 0x0F, (m.data[1] & 0x7F) << 7 | (m.data[0] & 0x7F), 0});
        } else {
            messages.push_back(
                {type, m.status & 0x0F, m.data[0], m.data.size() > 1 ? m.data[1] : 0});
        }
    });
    std::sort(messages.begin(), messages.end());
    return messages;
}

} // namespace fluid_loading

inline FluidSynthLoading loadInFluidSynth(std::span<const std::uint8_t> bytes) {
    using namespace fluid_loading;
    fluid_synth_t* synth = silentSynthesizer();
    FluidSynthLoading result;
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_set_playback_callback(player, recordMessage, &result.sent);
    fluid_player_set_tempo(player, FLUID_PLAYER_TEMPO_EXTERNAL_MIDI, fastTempo(bytes));
    fluid_player_add_mem(player, bytes.data(), bytes.size());
    fluid_player_play(player);
    static std::vector<float> left(Block), right(Block);
    for (int done = 0; done < SampleRate; done += Block)
        fluid_synth_write_float(synth, Block, left.data(), 0, 1, right.data(), 0, 1);
    // A loaded file keeps the player playing for two seconds after its end, for the last sounds.
    result.loaded = fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
    result.tickReached = fluid_player_get_current_tick(player);
    delete_fluid_player(player);
    std::sort(result.sent.begin(), result.sent.end());
    return result;
}

// Empty when the check accepts exactly what FluidSynth's player loads: a file the check passes
// the player loads, and it hands on the very messages the check read; a file the check refuses
// the player does not load, or loads and plays none of (no track, as for a header counting 128
// tracks or more). Else what differs.
inline std::string loadingFault(std::span<const std::uint8_t> bytes,
                                const FluidSynthLoading& fluid) {
    const std::string problem = midiDataProblem(bytes);
    if (!problem.empty()) {
        if (fluid.loaded && !fluid.sent.empty())
            return "the check refuses (" + problem + ") a file FluidSynth loads and plays";
        return {};
    }
    if (!fluid.loaded)
        return "the check passes a file FluidSynth does not load";
    std::uint64_t lastTick = 0;
    const auto expected = fluid_loading::checkedMessages(
        bytes, static_cast<std::uint64_t>(std::max(fluid.tickReached, 0)), lastTick);
    // The player counts ticks in an int, and wraps beyond it.
    if (lastTick > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return {};
    if (expected != fluid.sent)
        return "FluidSynth plays " + std::to_string(fluid.sent.size()) + " messages up to tick " +
               std::to_string(fluid.tickReached) + ", the check read " +
               std::to_string(expected.size());
    return {};
}
