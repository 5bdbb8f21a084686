#include "TunePresets.h"

#include "MidiFileCheck.h"

#include <algorithm>
#include <array>

namespace {

constexpr int DrumChannel = 9; // channel 10, counted from 0
constexpr int DrumBank = 128;
constexpr std::uint8_t BankSelect = 0;

struct ChannelState {
    int bank = 0;
    bool programChosen = false;
};

class PresetCollector {
public:
    void message(std::uint8_t status, std::span<const std::uint8_t> data) {
        const int channel = status & 0x0F;
        ChannelState& state = m_channels[static_cast<std::size_t>(channel)];
        switch (status >> 4) {
        case 0xB:
            if (data[0] == BankSelect)
                state.bank = data[1];
            break;
        case 0xC:
            state.programChosen = true;
            add(channel, state.bank, data[0]);
            break;
        case 0x9:
            // Until a program change, a channel plays the synthesizer's first preset of its bank.
            if (data[1] > 0 && !state.programChosen) {
                state.programChosen = true;
                add(channel, state.bank, 0);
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
    PresetCollector collector;
    TunePresets result;
    result.problem = midiDataProblem(
        tune, [&collector](std::uint8_t status, auto data) { collector.message(status, data); });
    if (result.problem.empty())
        result.presets = collector.presets();
    return result;
}
