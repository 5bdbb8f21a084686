// A player's tune plays through the complete set cut to the presets it can reach: those it asks
// for that the set holds, the synthesizer's substitutes for those it lacks, and the presets every
// channel returns to at a reset. A cut that left out one of them would play another instrument or
// none, which the sample-for-sample comparison in the tune device's tests hears.
#include "sound/tune/SoundfontCut.h"
#include "sound/tune/FluidTune.h"
#include "sound/tune/MidiFileCheck.h"
#include "sound/tune/TuneSoundfont.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

namespace {

std::vector<SoundfontPreset> presetsOf(const std::vector<TunePreset>& tunePresets) {
    std::vector<SoundfontPreset> presets;
    for (const TunePreset& p : tunePresets)
        presets.push_back({p.bank, p.program});
    return presets;
}

struct PlayedCase {
    const char* name;
    std::vector<TunePreset> asked;
    std::vector<SoundfontPreset> held;
    std::vector<SoundfontPreset> played;
};

void PrintTo(const PlayedCase& c, std::ostream* out) {
    *out << c.name;
}

// A set of two banks and two kits.
const std::vector<SoundfontPreset> Held{{0, 0}, {0, 4}, {0, 40}, {8, 4}, {128, 0}, {128, 8}};

const PlayedCase PlayedCases[] = {
    {"NothingAskedStillTheResetPresets", {}, Held, {{0, 0}, {128, 0}}},
    {"HeldPresetsAsAsked",
     {{0, 40, 1}, {8, 4, 2}, {128, 8, 10}},
     Held,
     {{0, 0}, {0, 40}, {8, 4}, {128, 0}, {128, 8}}},
    {"AMissingBankFallsBackToTheProgramOfBankZero", {{5, 4, 1}}, Held, {{0, 0}, {0, 4}, {128, 0}}},
    {"AMissingProgramFallsBackToThePiano", {{5, 7, 1}, {0, 9, 2}}, Held, {{0, 0}, {128, 0}}},
    {"AMissingKitFallsBackToTheFirstKit", {{128, 25, 10}}, Held, {{0, 0}, {128, 0}}},
    {"OnlyPresetsTheSetHolds", {{0, 40, 1}}, {{0, 40}}, {{0, 40}}},
};

class PresetsPlayed : public ::testing::TestWithParam<PlayedCase> {};

TEST_P(PresetsPlayed, AreTheSynthesizersChoicesAmongTheHeldOnes) {
    EXPECT_EQ(presetsOf(presetsPlayed(GetParam().asked, GetParam().held)), GetParam().played);
}

INSTANTIATE_TEST_SUITE_P(Table, PresetsPlayed, ::testing::ValuesIn(PlayedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TuneSoundfont, HoldsWhatTheTuneCanPlayAndAFractionOfTheSamples) {
    const MidiFileContents tune =
        readMidiFile(PIKO_SOURCE_DIR "/tests/tune/fixtures/substitutes.mid");
    ASSERT_EQ(tune.problem, "");
    const auto cut = TuneSoundfont::cutFor(kTimGM6mbSoundfont, tune.bytes);
    ASSERT_TRUE(cut);
    // Bank 8's electric piano and kit 1 are not in the set: bank 0's and the first kit stand in.
    EXPECT_EQ(presetsInSoundfont(cut->path()),
              (std::vector<SoundfontPreset>{{0, 0}, {0, 4}, {128, 0}}));
    EXPECT_LT(std::filesystem::file_size(cut->path()),
              std::filesystem::file_size(kTimGM6mbSoundfont) / 4);
}

TEST(TuneSoundfont, IsNotMadeOfAFileThatIsNoSoundfont) {
    TempFolder folder;
    const std::string notASoundfont = folder / "tune.sf2";
    std::ofstream(notASoundfont) << "RIFF, but not a soundfont";
    const MidiFileContents tune =
        readMidiFile(PIKO_SOURCE_DIR "/tests/tune/fixtures/violin-piano.mid");
    ASSERT_EQ(tune.problem, "");
    EXPECT_FALSE(TuneSoundfont::cutFor(notASoundfont, tune.bytes));
}

} // namespace
