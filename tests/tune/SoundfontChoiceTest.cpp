// A tune plays through the game's own soundfont only when that holds every preset the tune asks
// for; any other tune gets the complete General MIDI set. The soundfont's presets come from its
// preset headers.
#include "sound/tune/SoundfontChoice.h"
#include "sound/tune/FluidTune.h"
#include "sound/tune/GameTuneOptions.h"
#include "sound/tune/SoundfontPresets.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// GameChoice compares this with the chosen path as text, so it must be spelled as gameFilesIn
// joins it.
const std::string GameSoundfont = PIKO_BINARY_DIR "/piko.sf2";

// A file that does not open gives an empty vector, not an error.
Bytes bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write(const std::string& path, const Bytes& bytes) {
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // caller reads the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

TEST(PresetsInSoundfont, TheGameSoundfontHoldsTheFourOfItsTune) {
    // Vector equality counts order too: the presets must come sorted by bank, then program.
    const std::vector<SoundfontPreset> expected{{0, 4}, {0, 38}, {0, 80}, {128, 0}};
    EXPECT_EQ(presetsInSoundfont(GameSoundfont), expected);
}

TEST(PresetsInSoundfont, TheCompleteSetHoldsEveryGeneralMidiProgram) {
    const auto presets = presetsInSoundfont(kTimGM6mbSoundfont);
    // Stops the test here when there is no list, since the lines below dereference it.
    ASSERT_TRUE(presets);
    for (int program = 0; program < 128; ++program)
        EXPECT_TRUE(
            std::binary_search(presets->begin(), presets->end(), SoundfontPreset{0, program}))
            << "program " << program;
    EXPECT_TRUE(std::binary_search(presets->begin(), presets->end(), SoundfontPreset{128, 0}));
}

struct Unreadable {
    const char* name;
    Bytes bytes;
};

// GoogleTest calls this to show a parameter in its output; otherwise it would print the bytes
// themselves.
void PrintTo(const Unreadable& u, std::ostream* out) {
    *out << u.name;
}

class PresetsInABrokenSoundfont : public ::testing::TestWithParam<Unreadable> {};

TEST_P(PresetsInABrokenSoundfont, AreNone) {
    TempFolder folder;
    write(folder / "broken.sf2", GetParam().bytes);
    EXPECT_FALSE(presetsInSoundfont(folder / "broken.sf2"));
}

// Meant for sizes below the file's own: resize would pad a shorter file with zeros instead of
// cutting it.
Bytes gameSoundfontCut(std::size_t size) {
    Bytes bytes = bytesOf(GameSoundfont);
    bytes.resize(size);
    return bytes;
}

// Where the game soundfont's list of preset headers begins.
std::size_t presetHeaders() {
    const Bytes bytes = bytesOf(GameSoundfont);
    const Bytes id{'p', 'h', 'd', 'r'};
    // The first match counts; without one this is the file's size.
    return static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), id.begin(), id.end()) -
                                    bytes.begin());
}

// The last cut keeps 50 bytes from the start of the phdr id: 8 for the id and length, then 42 of
// records. At 38 bytes a record, that is one whole preset header and 4 bytes of the next, so the
// list breaks off in the middle of a record.
INSTANTIATE_TEST_SUITE_P(
    Table, PresetsInABrokenSoundfont,
    ::testing::Values(Unreadable{"Empty", {}},
                      Unreadable{"AMidiFile", bytesOf(PIKO_SOURCE_DIR "/assets/piko.mid")},
                      Unreadable{"CutAfterItsHeader", gameSoundfontCut(12)},
                      Unreadable{"CutBeforeItsPresets", gameSoundfontCut(100000)},
                      Unreadable{"CutInsideItsPresets", gameSoundfontCut(presetHeaders() + 50)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PresetsInSoundfont, AMissingFileHasNone) {
    TempFolder folder;
    EXPECT_FALSE(presetsInSoundfont(folder / "none.sf2"));
}

struct Tune {
    const char* name;
    std::string path;
    std::string soundfont; // the one the game chooses for it
};

void PrintTo(const Tune& t, std::ostream* out) {
    *out << t.name;
}

// The game's soundfont lacks bank 0, program 0, which notes get before any program change. That is
// why a late program change alone is enough to need the complete set.
const Tune Tunes[] = {
    {"TheGameTune", PIKO_SOURCE_DIR "/assets/piko.mid", GameSoundfont},
    {"AViolinAndAPiano", PIKO_SOURCE_DIR "/tests/tune/fixtures/violin-piano.mid",
     kTimGM6mbSoundfont},
    {"APianoBeforeALateProgramChange", PIKO_SOURCE_DIR "/tests/tune/fixtures/late-program.mid",
     kTimGM6mbSoundfont},
};

class GameChoice : public ::testing::TestWithParam<Tune> {};

TEST_P(GameChoice, TakesItsOwnSoundfontOnlyWhenItHoldsTheTunesPresets) {
    // Both folders are the build folder, so the soundfont found is the built one whichever of the
    // two is taken.
    const SoundfontChoice choice =
        gameTuneOptions(gameFilesIn(PIKO_BINARY_DIR, PIKO_BINARY_DIR)).soundfont;
    EXPECT_EQ(choice.forTune(bytesOf(GetParam().path)), GetParam().soundfont);
}

INSTANTIATE_TEST_SUITE_P(Table, GameChoice, ::testing::ValuesIn(Tunes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundfontChoice, AnOwnSoundfontThatCannotBeReadGivesTheCompleteSet) {
    TempFolder folder;
    // Neither file exists: the choice is only compared as a path, so all.sf2 need not be there.
    const SoundfontChoice choice = SoundfontChoice::ownOrComplete(folder / "none.sf2", "all.sf2");
    EXPECT_EQ(choice.forTune(bytesOf(PIKO_SOURCE_DIR "/assets/piko.mid")), "all.sf2");
}

TEST(SoundfontChoice, AFixedSoundfontIsTakenForAnyTune) {
    // Given one path alone, the choice makes no comparison of presets: this same tune gets the
    // complete set in the table above.
    const SoundfontChoice choice(GameSoundfont);
    EXPECT_EQ(choice.forTune(bytesOf(PIKO_SOURCE_DIR "/tests/tune/fixtures/violin-piano.mid")),
              GameSoundfont);
}

} // namespace
