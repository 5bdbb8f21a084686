// The game finds its soundfont and its tune beside the program in the build folder, else where
// they were installed, each on its own.
#include "sound/tune/GameFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// GoogleTest builds a new fixture object for each test, so both folders start empty and nothing
// written by one test can decide another.
struct GameFilesIn : ::testing::Test {
    TempFolder program;
    TempFolder data;
};

TEST_F(GameFilesIn, TakesTheOneBesideTheProgram) {
    // With the file in both folders, the result shows which is preferred, not merely which exists.
    std::ofstream(program / "piko.sf2").put('x');
    std::ofstream(data / "piko.sf2").put('x');
    EXPECT_EQ(gameFilesIn(program.path(), data.path()).soundfont, program / "piko.sf2");
}

TEST_F(GameFilesIn, TakesTheInstalledOneWhenNoneIsBesideTheProgram) {
    // Neither folder holds a file here: the installed path comes back even though nothing is
    // there.
    EXPECT_EQ(gameFilesIn(program.path(), data.path()).soundfont, data / "piko.sf2");
}

TEST_F(GameFilesIn, TakesTheInstalledOneWhenAFolderHasItsName) {
    // A check that the name merely exists would accept this folder.
    std::filesystem::create_directory(program / "piko.sf2");
    EXPECT_EQ(gameFilesIn(program.path(), data.path()).soundfont, data / "piko.sf2");
}

TEST_F(GameFilesIn, NeverTakesTheCurrentFolderForAnUnknownProgramFolder) {
    // An empty folder joined with a file name gives a relative path, which would find this file.
    TempFolder current;
    std::ofstream(current / "piko.sf2").put('x');
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(current.path());
    const std::string found = gameFilesIn("", data.path()).soundfont;
    std::filesystem::current_path(before);
    EXPECT_EQ(found, data / "piko.sf2");
}

TEST_F(GameFilesIn, FindsTheTuneApartFromTheSoundfont) {
    std::ofstream(program / "piko.mid").put('x');
    const GameFiles found = gameFilesIn(program.path(), data.path());
    EXPECT_EQ(found.tune, program / "piko.mid");
    EXPECT_EQ(found.soundfont, data / "piko.sf2");
}

} // namespace
