// Every kind of broken tune file is refused with a reason before the synthesizer sees it, by the
// check and by opening the tune alike, quickly and without a crash.
#include "platform/fluid/FluidTune.h"
#include "platform/fluid/MidiFileCheck.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string GameTune = PIKO_SOURCE_DIR "/assets/piko.mid";

Bytes gameTuneBytes() {
    std::ifstream in(GameTune, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A header of format 1 with the given number of tracks, 480 ticks to the beat.
Bytes header(std::uint8_t tracks) {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, tracks, 0x01, 0xE0};
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A track chunk that declares the given length and holds just an End of Track.
Bytes trackDeclaring(std::uint32_t length) {
    return {'M',
            'T',
            'r',
            'k',
            static_cast<std::uint8_t>(length >> 24),
            static_cast<std::uint8_t>(length >> 16),
            static_cast<std::uint8_t>(length >> 8),
            static_cast<std::uint8_t>(length),
            0x00,
            0xFF,
            0x2F,
            0x00};
}

struct BadFile {
    const char* name;
    // Puts the bad file at the path; false when only a user without the superuser's rights sees
    // it as bad.
    std::function<bool(const std::string& path)> make;
};

const BadFile BadFiles[] = {
    {"Missing", [](const std::string&) { return true; }},
    {"Empty", [](const std::string& p) { return write(p, {}), true; }},
    {"ADirectory", [](const std::string& p) { return std::filesystem::create_directory(p); }},
    {"Unreadable",
     [](const std::string& p) {
         write(p, gameTuneBytes());
         ::chmod(p.c_str(), 0);
         return geteuid() != 0; // the superuser reads it anyway
     }},
    {"Text",
     [](const std::string& p) {
         return write(p, {'t', 'u', 'n', 'e', '\n'}), true;
     }},
    {"Truncated",
     [](const std::string& p) {
         Bytes tune = gameTuneBytes();
         tune.resize(tune.size() / 2);
         return write(p, tune), true;
     }},
    {"JunkAfterAValidHeader",
     [](const std::string& p) {
         return write(p, header(1) +
                             Bytes{0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x00, 0x00, 0x04, 1, 2, 3, 4}),
                true;
     }},
    {"AHeaderDeclaringNoTracks", [](const std::string& p) { return write(p, header(0)), true; }},
    {"AHeaderWithoutItsTracks", [](const std::string& p) { return write(p, header(2)), true; }},
    {"ATrackRunningPastTheEnd",
     [](const std::string& p) { return write(p, header(1) + trackDeclaring(1000)), true; }},
    {"AnEnormousDeclaredLength",
     [](const std::string& p) { return write(p, header(1) + trackDeclaring(0xFFFFFFF0u)), true; }},
    {"FarTooLargeForATune",
     [](const std::string& p) { return write(p, header(1) + Bytes(4 << 20, 0)), true; }},
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class BadTuneFile : public ::testing::TestWithParam<BadFile> {
protected:
    void SetUp() override {
        if (!GetParam().make(path))
            nobody.emplace(folder.path());
    }
    TempFolder folder;
    const std::string path = folder / "piko.mid";
    // After the folder, so that the superuser's rights are back before the folder is removed.
    std::optional<UnprivilegedUser> nobody;
};

TEST_P(BadTuneFile, IsRefusedByTheCheckWithAReason) {
    const MidiFileContents contents = readMidiFile(path);
    EXPECT_FALSE(contents.problem.empty());
    EXPECT_TRUE(contents.bytes.empty());
}

TEST_P(BadTuneFile, FailsTheOpenWithTheCheckReason) {
    const std::string reason = readMidiFile(path).problem;
    try {
        FluidTune tune(path, {.output = AudioOutput::None});
        FAIL() << "the tune opened";
    } catch (const TuneOpenError& e) {
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(e.what(), reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BadTuneFile, ::testing::ValuesIn(BadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MidiFileCheck, PassesTheGameTuneWithAllItsBytes) {
    const MidiFileContents contents = readMidiFile(GameTune);
    EXPECT_EQ(contents.problem, "");
    EXPECT_EQ(contents.bytes, gameTuneBytes());
}

TEST(MidiFileCheck, PassesAMinimalTuneAndRefusesEachOfItsDefects) {
    const Bytes minimal = header(1) + trackDeclaring(4);
    EXPECT_EQ(midiDataProblem(minimal), "");

    struct Defect {
        std::size_t at;
        Bytes bytes;
    };
    // Format 3, division 0, a SMPTE division, a lower-case chunk type, an event that is no
    // event, a data byte with its top bit set, and a track that ends without its End of Track.
    const Bytes defectiveEvent{0x00, 0xF4, 0x00, 0x00};
    const Defect defects[] = {{9, {3}},    {12, {0, 0}},         {12, {0xE7, 0x28}},
                              {14, {'m'}}, {22, defectiveEvent}, {22, {0x00, 0x90, 0x80, 0x40}},
                              {24, {0x01}}};
    for (const Defect& d : defects) {
        Bytes broken = minimal;
        std::copy(d.bytes.begin(), d.bytes.end(), broken.begin() + static_cast<long>(d.at));
        EXPECT_NE(midiDataProblem(broken), "") << "defect at byte " << d.at;
    }
}

} // namespace
