// The build's soundfont tool refuses, saying why, rather than leave the tune without an
// instrument: a preset the tune asks for and the source lacks, or no source soundfont at all.
#include "sound/tune/FluidTune.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <vector>

namespace {

struct ToolRun {
    int exitCode;
    std::string output;
};

ToolRun makeSoundfont(const TempFolder& folder, const std::string& tune,
                      const std::string& source) {
    const std::string log = folder / "log";
    std::string command = "'";
    command += PIKO_MAKE_SOUNDFONT;
    command += "' '" + tune + "' '" + source + "' '" + std::string(folder / "out.sf2") + "' >'" +
               log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            std::string(std::istreambuf_iterator<char>(in), {})};
}

// A tune whose one channel selects bank 5, program 3, which no General MIDI set holds.
std::string tuneAskingForAnUnknownPreset(const TempFolder& folder) {
    const std::vector<std::uint8_t> bytes{'M', 'T',  'h',  'd', 0,   0,    0,   6, 0,    0,    0,
                                          1,   0x01, 0xE0, 'M', 'T', 'r',  'k', 0, 0,    0,    11,
                                          0,   0xB0, 0,    5,   0,   0xC0, 3,   0, 0xFF, 0x2F, 0};
    const std::string path = folder / "asks.mid";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
}

TEST(MakeSoundfont, FailsNamingThePresetTheSourceLacks) {
    TempFolder folder;
    const ToolRun run =
        makeSoundfont(folder, tuneAskingForAnUnknownPreset(folder), kTimGM6mbSoundfont);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("bank 5, program 3"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("channel 1"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "out.sf2"));
}

TEST(MakeSoundfont, FailsNamingThePackageWhenTheSourceIsMissing) {
    TempFolder folder;
    const ToolRun run =
        makeSoundfont(folder, PIKO_SOURCE_DIR "/assets/piko.mid", folder / "TimGM6mb.sf2");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("timgm6mb-soundfont"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "out.sf2"));
}

} // namespace
