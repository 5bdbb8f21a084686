// The presets a tune asks for, which the game's soundfont is cut to: what the synthesizer would
// select on each channel, the drum channel's bank included.
#include "platform/fluid/TunePresets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A format 0 file whose one track holds these events, each at delta time 0, and its end.
Bytes tuneOf(const Bytes& events) {
    const auto dataBytes = [](std::uint8_t status) { return (status >> 4) == 0xC ? 1u : 2u; };
    Bytes body;
    std::uint8_t status = 0;
    for (std::size_t i = 0; i < events.size();) {
        const bool running = events[i] < 0x80;
        if (!running)
            status = events[i];
        const std::size_t length = dataBytes(status) + (running ? 0 : 1);
        body.push_back(0x00);
        body.insert(body.end(), events.begin() + static_cast<long>(i),
                    events.begin() + static_cast<long>(i + length));
        i += length;
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0};
    file.push_back(static_cast<std::uint8_t>(body.size() >> 8));
    file.push_back(static_cast<std::uint8_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

struct Case {
    const char* name;
    Bytes events;
    std::vector<TunePreset> presets;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// An event that starts with a data byte is under running status: 62, 100 after a note is another
// note.
const Case Cases[] = {
    {"AProgramChange", {0xC0, 5, 0x90, 60, 100}, {{0, 5, 1}}},
    {"ANoteBeforeAnyProgramPlaysTheFirstPreset", {0x91, 60, 100}, {{0, 0, 2}}},
    {"ASilentNoteOnAsksForNothing", {0x91, 60, 0}, {}},
    {"TheDrumChannelTakesItsKitFromBank128",
     {0xB9, 0, 0, 0xC9, 16, 0x99, 36, 100},
     {{128, 16, 10}}},
    {"TheDrumChannelsFirstKit", {0x99, 36, 100}, {{128, 0, 10}}},
    {"ABankSelectChoosesTheBank", {0xB2, 0, 8, 0xC2, 4, 0x92, 60, 100}, {{8, 4, 3}}},
    {"TheFinerBankSelectIsNotABank", {0xB2, 32, 8, 0xC2, 4}, {{0, 4, 3}}},
    {"EveryProgramOfAChannel", {0xC0, 7, 0x90, 60, 100, 0xC0, 3}, {{0, 3, 1}, {0, 7, 1}}},
    {"OnePresetOnTwoChannelsIsNamedOnce", {0xC4, 9, 0xC0, 9}, {{0, 9, 5}}},
    {"ProgramsUnderRunningStatus", {0xC0, 5, 6}, {{0, 5, 1}, {0, 6, 1}}},
    {"NotesUnderRunningStatusAfterAProgram", {0xC0, 2, 0x90, 60, 100, 62, 100}, {{0, 2, 1}}},
};

class PresetsOfTune : public ::testing::TestWithParam<Case> {};

TEST_P(PresetsOfTune, AreThoseTheSynthesizerSelects) {
    const TunePresets found = presetsOfTune(tuneOf(GetParam().events));
    ASSERT_EQ(found.problem, "");
    EXPECT_EQ(found.presets, GetParam().presets);
    // Equality looks at bank and program; the channel named in a failure must be right too.
    for (std::size_t i = 0; i < found.presets.size() && i < GetParam().presets.size(); ++i)
        EXPECT_EQ(found.presets[i].channel, GetParam().presets[i].channel) << "preset " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, PresetsOfTune, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PresetsOfTuneFile, TheGameTuneAsksForItsFourInstruments) {
    std::ifstream in(PIKO_SOURCE_DIR "/assets/piko.mid", std::ios::binary);
    const Bytes tune(std::istreambuf_iterator<char>(in), {});
    const TunePresets found = presetsOfTune(tune);
    ASSERT_EQ(found.problem, "");
    const std::vector<TunePreset> expected{{0, 4, 2}, {0, 38, 3}, {0, 80, 1}, {128, 0, 10}};
    EXPECT_EQ(found.presets, expected);
}

TEST(PresetsOfTuneFile, ABrokenTuneGivesItsProblemAndNoPresets) {
    Bytes tune = tuneOf({0xC0, 5});
    tune.resize(tune.size() - 2);
    const TunePresets found = presetsOfTune(tune);
    EXPECT_NE(found.problem, "");
    EXPECT_TRUE(found.presets.empty());
}

} // namespace
