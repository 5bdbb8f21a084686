#include "sound/tune/TunePresets.h"

#include "sound/tune/MidiFileCheck.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kDrumChannel = 9; // channel 10, counted from 0
constexpr int kDrumBank = 128;
constexpr std::uint8_t kBankSelect = 0;
constexpr std::uint8_t kSystemExclusive = 0xF0;
// The file's reader passes on data bytes with their top bit set. The router between the player
// and the synthesizer brings a note's key and velocity, and a controller's value, down to the
// largest data byte, and drops a program change to a program past it.
constexpr std::uint8_t kMaxData = 0x7F;

// A message kept for replay in time order. A system exclusive message's bytes stay in the tune's.
struct TimedMessage {
    std::uint64_t tick;
    std::uint8_t status;
    std::array<std::uint8_t, 2> data;
    std::span<const std::uint8_t> exclusive;
};

// The messages of every track in the order the synthesizer's player sends them: by tick, and at
// the same tick track by track, each track's in its own order. The sort is stable and the
// messages arrive track by track, so a tie keeps that order.
std::vector<TimedMessage> inTimeOrder(std::vector<TimedMessage> messages) {
    std::stable_sort(messages.begin(), messages.end(),
                     [](const TimedMessage& a, const TimedMessage& b) { return a.tick < b.tick; });
    return messages;
}

// The synthesizer's state as far as it chooses presets: FluidSynth 2.3's handling of program
// changes, bank selects and the system exclusive messages that reset it or make a channel a drum
// channel, with its default device id 0 and bank select style "gs".
class PresetCollector {
public:
    PresetCollector() { reset(); }

    void message(const TimedMessage& m) {
        if (m.status == kSystemExclusive) {
            systemExclusive(m.exclusive);
            return;
        }
        const int channel = m.status & 0x0F;
        Channel& state = m_channels[static_cast<std::size_t>(channel)];
        switch (m.status >> 4) {
        case 0xB:
            // Under the General MIDI style, and on a drum channel, a bank select is ignored.
            if (m.data[0] == kBankSelect && !m_generalMidiStyle && !state.drums)
                state.bank = std::min(m.data[1], kMaxData);
            break;
        case 0xC:
            if (m.data[0] <= kMaxData)
                programChange(channel, m.data[0]);
            break;
        case 0x9:
            // Until a program change, a channel plays the preset it was given when the soundfont
            // was loaded or the synthesizer was reset: program 0 of bank 0, or of the drum bank.
            // A bank select alone changes no preset.
            if (m.data[1] > 0 && !state.programChosen) {
                state.programChosen = true;
                add(channel, state.drums ? kDrumBank : 0, 0);
            }
            break;
        default:
            break;
        }
    }

    std::vector<TunePreset> presets() const {
        std::vector<TunePreset> sorted = m_presets;
        std::stable_sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        return sorted;
    }

private:
    struct Channel {
        bool drums = false;
        int bank = 0;
        bool programChosen = false;
    };

    // Every channel as the synthesizer starts it: channel 10 plays drums from the drum bank.
    void reset() {
        for (std::size_t i = 0; i < m_channels.size(); ++i) {
            const bool drums = i == kDrumChannel;
            m_channels[i] = {drums, drums ? kDrumBank : 0, false};
        }
    }

    void programChange(int channel, int program) {
        Channel& state = m_channels[static_cast<std::size_t>(channel)];
        state.programChosen = true;
        add(channel, state.drums ? kDrumBank : state.bank, program);
    }

    // The synthesizer's own device id is 0; 0x7F addresses every device.
    static bool forThisDevice(std::uint8_t device) { return device == 0 || device == 0x7F; }

    void systemExclusive(std::span<const std::uint8_t> data) {
        if (!data.empty() && data.back() == 0xF7) // the player hands it over without its end
            data = data.first(data.size() - 1);
        if (data.size() < 4 || !forThisDevice(data[1]))
            return;
        if (data[0] == 0x7E && data[2] == 0x09 && (data[3] == 0x01 || data[3] == 0x03)) {
            m_generalMidiStyle = true; // General MIDI (or General MIDI 2) system on
            reset();
        } else if (data[0] == 0x41 && data[2] == 0x42 && data[3] == 0x12) {
            rolandDataSet(data);
        }
    }

    // Roland's "data set": an address of three bytes, one byte of data and a checksum.
    void rolandDataSet(std::span<const std::uint8_t> data) {
        if (data.size() != 9)
            return; // the synthesizer acts on one byte of data only
        int sum = 0;
        for (std::size_t i = 4; i + 1 < data.size(); ++i)
            sum += data[i];
        if (0x80 - (sum & 0x7F) != data[8])
            return;
        const int address = data[4] << 16 | data[5] << 8 | data[6];
        const std::uint8_t value = data[7];
        if (address == 0x40007F && (value == 0 || value == 0x7F)) { // mode set: GS, or GM
            m_generalMidiStyle = value != 0;
            reset();
        } else if ((address & 0xFFF0FF) == 0x401015 && value <= 2 && !m_generalMidiStyle) {
            // Use for rhythm part: the part's channel plays drums, or melodies again, and is given
            // its first program at once. The address names the drum channel 10 by 0, and channels
            // 1 to 9 by 1 to 9.
            const int part = address >> 8 & 0x0F;
            const int channel = part >= 0x0A ? part : part == 0 ? kDrumChannel : part - 1;
            m_channels[static_cast<std::size_t>(channel)].drums = value != 0;
            programChange(channel, 0);
        }
    }

    void add(int channel, int bank, int program) {
        m_presets.push_back({bank, program, channel + 1});
    }

    std::array<Channel, 16> m_channels{};
    bool m_generalMidiStyle = false;
    std::vector<TunePreset> m_presets;
};

} // namespace

TunePresets presetsOfTune(std::span<const std::uint8_t> tune) {
    std::vector<TimedMessage> messages;
    TunePresets result;
    result.problem = midiDataProblem(tune, [&messages](const TrackMessage& m) {
        if (m.status == kSystemExclusive) {
            messages.push_back({m.tick, m.status, {}, m.data});
            return;
        }
        const std::uint8_t second = m.data.size() > 1 ? m.data[1] : std::uint8_t{0};
        messages.push_back({m.tick, m.status, {m.data[0], second}, {}});
    });
    if (!result.problem.empty())
        return result;
    PresetCollector collector;
    for (const TimedMessage& m : inTimeOrder(std::move(messages)))
        collector.message(m);
    result.presets = collector.presets();
    return result;
}
