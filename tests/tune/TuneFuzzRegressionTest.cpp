// Every seed of the tune-reading fuzz target and every input it ever found keeps being checked:
// read by the game as the fuzzer reads it, and, when the check passes it, played for a second
// with no error from the synthesizer.
#include "sound/tune/FluidErrorCapture.h"
#include "sound/tune/FluidTune.h"
#include "tests/fuzz/TuneReadingFault.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::filesystem::path> keptInputs() {
    const std::filesystem::path root(PIKO_SOURCE_DIR);
    std::vector<std::filesystem::path> files{root / "assets/piko.mid"};
    for (const auto& folder : {root / "tests/tune/fixtures", root / "tests/fuzz/tune-corpus",
                               root / "tests/fuzz/tune-regressions"}) {
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
            if (entry.is_regular_file() && entry.path().extension() != ".py" &&
                !entry.path().filename().string().starts_with("."))
                files.push_back(entry.path());
    }
    return files;
}

Bytes bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The synthesizer's errors while the file plays for a second, or why it did not open.
std::string playingErrors(const std::filesystem::path& file) {
    try {
        FluidTune tune(file.string(),
                       {.soundfont = PIKO_BINARY_DIR "/piko.sf2", .output = AudioOutput::None});
        const FluidErrorCapture errors;
        tune.play();
        tune.render(FluidTune::kSampleRate);
        return errors.text();
    } catch (const TuneOpenError& e) {
        return std::string("the tune did not open: ") + e.what();
    }
}

TEST(TuneFuzzRegressions, EveryKeptInputIsReadAlikeAndPlaysWhenTheCheckPassesIt) {
    const auto files = keptInputs();
    ASSERT_GE(files.size(), 11u) << "the seeds are missing";
    for (const auto& file : files) {
        const Bytes bytes = bytesOf(file);
        EXPECT_EQ(tuneReadingFault(bytes), "") << file.filename();
        if (midiDataProblem(bytes).empty()) {
            EXPECT_EQ(playingErrors(file), "") << file.filename();
        }
    }
}

} // namespace
