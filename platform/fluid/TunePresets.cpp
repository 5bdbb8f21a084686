#include "TunePresets.h"

#include "MidiFileCheck.h"

#include <algorithm>
#include <array>

namespace {

constexpr int DrumChannel = 9; // channel 10, counted from 0
constexpr int DrumBank = 128;
constexpr std::uint8_t BankSelect = 0;

// A channel message kept for replay in time order.
struct TimedMessage {
    std::uint64_t tick;
    std::uint8_t status;
    std::array<std::uint8_t, 2> data;
};

// The channel messages of every track in the order the synthesizer's player sends them: by tick,
// and at the same tick track by track, each track's in its own order. The sort is stable and the
// messages arrive track by track, so a tie keeps that order.
std::vector<TimedMessage> inTimeOrder(std::vector<TimedMessage> messages) {
    std::stable_sort(messages.begin(), messages.end(),
                     [](const TimedMessage& a, const TimedMessage& b) { return a.tick < b.tick; });
    return messages;
}

struct ChannelState {
    int bank = 0;
    bool programChosen = false;
};

class PresetCollector {
public:
    void message(const TimedMessage& m) {
        const int channel = m.status & 0x0F;
        ChannelState& state = m_channels[static_cast<std::size_t>(channel)];
        switch (m.status >> 4) {
        case 0xB:
            if (m.data[0] == BankSelect)
                state.bank = m.data[1];
            break;
        case 0xC:
            state.programChosen = true;
            add(channel, state.bank, m.data[0]);
            break;
        case 0x9:
            // Until a program change, a channel plays the preset the synthesizer gave it when the
            // soundfont was loaded: the first of bank 0 (of the drum bank on channel 10). A bank
            // select alone changes no preset.
            if (m.data[1] > 0 && !state.programChosen) {
                state.programChosen = true;
                add(channel, 0, 0);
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
    void add(int channel, int bank, int program) {
        m_presets.push_back({channel == DrumChannel ? DrumBank : bank, program, channel + 1});
    }

    std::array<ChannelState, 16> m_channels{};
    std::vector<TunePreset> m_presets;
};

} // namespace

TunePresets presetsOfTune(std::span<const std::uint8_t> tune) {
    std::vector<TimedMessage> messages;
    TunePresets result;
    result.problem = midiDataProblem(tune, [&messages](const ChannelMessage& m) {
        const std::uint8_t second = m.data.size() > 1 ? m.data[1] : std::uint8_t{0};
        messages.push_back({m.tick, m.status, {m.data[0], second}});
    });
    if (!result.problem.empty())
        return result;
    PresetCollector collector;
    for (const TimedMessage& m : inTimeOrder(std::move(messages)))
        collector.message(m);
    result.presets = collector.presets();
    return result;
}
