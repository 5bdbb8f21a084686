// Every seed of the best-times fuzz target and every input it ever found keeps being checked.
#include "tests/fuzz/BestTimesRoundTrip.h"
#include "tests/records/RecordsFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the regular files kept directly in the fuzz target's corpus and regressions folders through
// the round-trip check, which reports a fault as text and success as an empty string.
std::vector<std::filesystem::path> keptInputs() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"corpus", "regressions"}) {
        // With this error code, a folder that cannot be opened yields no entries instead of
        // throwing.
        std::error_code missing;
        const auto root = std::filesystem::path(PIKO_SOURCE_DIR) / "tests/fuzz" / folder;
        for (const auto& entry : std::filesystem::directory_iterator(root, missing))
            if (entry.is_regular_file() && !entry.path().filename().string().starts_with("."))
                files.push_back(entry.path());
    }
    return files;
}

TEST(FuzzRegressions, EveryKeptInputLoadsAndSavesBackToTheSameBytes) {
    const auto files = keptInputs();
    ASSERT_FALSE(files.empty()) << "the seed corpus is missing";
    TempFolder scratch;
    // Only regular files get here, so the optional has a value to dereference.
    for (const auto& file : files)
        EXPECT_EQ(bestTimesRoundTripFault(*readBytes(file.string()), scratch.path()), "")
            << file.filename();
}

} // namespace
