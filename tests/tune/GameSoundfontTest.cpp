// The game finds its soundfont beside the program in the build folder, else where it was
// installed.
#include "sound/tune/GameSoundfont.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The two folders stand for the build folder and the installed data; each test fills them before
// asking, since the answer depends on what is on disk at the call.
struct GameSoundfontIn : ::testing::Test {
    TempFolder program;
    TempFolder data;
};

TEST_F(GameSoundfontIn, TakesTheOneBesideTheProgram) {
    std::ofstream(program / "piko.sf2").put('x');
    std::ofstream(data / "piko.sf2").put('x');
    EXPECT_EQ(gameSoundfontIn(program.path(), data.path()), program / "piko.sf2");
}

TEST_F(GameSoundfontIn, TakesTheInstalledOneWhenNoneIsBesideTheProgram) {
    // The fallback is named without having to exist, so a caller can be handed a path that does
    // not open.
    EXPECT_EQ(gameSoundfontIn(program.path(), data.path()), data / "piko.sf2");
}

TEST_F(GameSoundfontIn, TakesTheInstalledOneWhenAFolderHasItsName) {
    std::filesystem::create_directory(program / "piko.sf2");
    EXPECT_EQ(gameSoundfontIn(program.path(), data.path()), data / "piko.sf2");
}

TEST_F(GameSoundfontIn, NeverTakesTheCurrentFolderForAnUnknownProgramFolder) {
    TempFolder current;
    std::ofstream(current / "piko.sf2").put('x');
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(current.path());
    const std::string found = gameSoundfontIn("", data.path());
    // The current folder belongs to the whole process, so it is put back before its temporary
    // folder is removed and before another test runs.
    std::filesystem::current_path(before);
    EXPECT_EQ(found, data / "piko.sf2");
}

} // namespace
