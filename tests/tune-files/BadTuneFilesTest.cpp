// The game's file check against FluidSynth's own player, file by file: the check passes exactly
// what the player loads and plays, and refuses with a reason what it cannot load or would load and
// play nothing of; opening the tune fails with that reason, quickly and without a crash.
#include "sound/tune/FluidTune.h"
#include "sound/tune/MidiFileCheck.h"
#include "tests/fuzz/FluidSynthLoading.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnprivilegedUser.h"

#include <gtest/gtest.h>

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

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes bigEndian(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

// A header of format 1 with the given number of tracks, 480 ticks to the beat.
Bytes header(std::uint16_t tracks, std::uint16_t division = 480) {
    return Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1} +
           Bytes{static_cast<std::uint8_t>(tracks >> 8), static_cast<std::uint8_t>(tracks),
                 static_cast<std::uint8_t>(division >> 8), static_cast<std::uint8_t>(division)};
}

// A chunk with a type, a declared length and a body.
Bytes chunk(const char* type, std::uint32_t length, const Bytes& body) {
    return Bytes(type, type + 4) + bigEndian(length) + body;
}
Bytes track(const Bytes& body) {
    return chunk("MTrk", static_cast<std::uint32_t>(body.size()), body);
}

const Bytes EndOfTrack{0x00, 0xFF, 0x2F, 0x00};
// Middle C for a beat on the first channel, at the given velocity.
Bytes note(std::uint8_t velocity = 0x64) {
    return {0x00, 0x90, 0x3C, velocity, 0x83, 0x60, 0x80, 0x3C, 0x40};
}

Bytes tracksOfANote(std::uint16_t count) {
    Bytes file = header(count);
    for (int i = 0; i < count; ++i)
        file = file + track(note() + EndOfTrack);
    return file;
}

// 48 tracks of running-status notes, 1.5 MB in all.
Bytes aLongTune() {
    Bytes file = header(48);
    for (int t = 0; t < 48; ++t) {
        Bytes body{0x00, 0x90, 0x3C, 0x50};
        while (body.size() < 32768 - 4)
            body = body + Bytes{0x60, static_cast<std::uint8_t>(0x30 + body.size() % 24), 0x50};
        file = file + track(body + EndOfTrack);
    }
    return file;
}

// What FluidSynth's player does with a file.
enum class Player { Plays, LoadsAndPlaysNothing, LoadsNothing };

void PrintTo(Player p, std::ostream* out) {
    *out << (p == Player::Plays          ? "plays"
             : p == Player::LoadsNothing ? "loads nothing"
                                         : "loads, plays nothing");
}

Player verdictOf(const FluidSynthLoading& fluid) {
    if (!fluid.loaded)
        return Player::LoadsNothing;
    return fluid.sent.empty() ? Player::LoadsAndPlaysNothing : Player::Plays;
}

struct TuneFile {
    const char* name;
    std::function<Bytes()> bytes;
    bool checkPasses;
    Player player;
};

void PrintTo(const TuneFile& file, std::ostream* out) {
    *out << file.name;
}

const TuneFile TuneFiles[] = {
    {"TheGameTune", gameTuneBytes, true, Player::Plays},
    {"VelocitiesWithTheirTopBitSet",
     [] { return header(1) + track(note(0xFF) + note(0xCC) + EndOfTrack); }, true, Player::Plays},
    {"TracksEndingByTheirLengthWithoutEndOfTrack",
     [] { return header(2) + track(note()) + track(note()); }, true, Player::Plays},
    {"AnEndOfTrackJustPastTheDeclaredLength",
     [] {
         const Bytes body = note() + EndOfTrack;
         const Bytes short1 = chunk("MTrk", static_cast<std::uint32_t>(body.size() - 1), body);
         return header(2) + short1 + short1;
     },
     true, Player::Plays},
    {"ALastTrackClaimingAThousandBytesMoreThanTheFile",
     [] { return header(1) + chunk("MTrk", 1000 + 13, note() + EndOfTrack); }, true, Player::Plays},
    {"AValidTuneOfOneAndAHalfMegabytes", aLongTune, true, Player::Plays},
    {"ADivisionOfZero", [] { return header(1, 0) + track(note() + EndOfTrack); }, true,
     Player::Plays},
    {"OnlyAnEndOfTrack", [] { return header(1) + track(EndOfTrack); }, true,
     Player::LoadsAndPlaysNothing},
    {"AJunkChunkBeforeTheTrack",
     [] {
         return header(1) + chunk("Junk", 4, {1, 2, 3, 4}) + track(note() + EndOfTrack);
     },
     false, Player::LoadsNothing},
    {"A128Tracks", [] { return tracksOfANote(128); }, false, Player::LoadsAndPlaysNothing},
    {"A129Tracks", [] { return tracksOfANote(129); }, false, Player::LoadsAndPlaysNothing},
    {"Empty", [] { return Bytes{}; }, false, Player::LoadsNothing},
    {"Text",
     [] {
         return Bytes{'t', 'u', 'n', 'e', '\n'};
     },
     false, Player::LoadsNothing},
    {"Truncated",
     [] {
         Bytes tune = gameTuneBytes();
         tune.resize(tune.size() / 2);
         return tune;
     },
     false, Player::LoadsNothing},
    {"JunkAfterAValidHeader",
     [] { return header(1) + Bytes{0xDE, 0xAD, 0xBE, 0xEF, 0, 0, 0, 4, 1, 2, 3, 4}; }, false,
     Player::LoadsNothing},
    {"AHeaderDeclaringNoTracks", [] { return header(0); }, false, Player::LoadsAndPlaysNothing},
    {"AHeaderWithoutItsTracks", [] { return header(2); }, false, Player::LoadsNothing},
    {"AnEnormousDeclaredLength", [] { return header(1) + chunk("MTrk", 0xFFFFFFF0u, EndOfTrack); },
     false, Player::LoadsAndPlaysNothing},
    {"Format3",
     [] { return Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 3, 0, 1, 1, 0xE0} + track(EndOfTrack); },
     false, Player::LoadsNothing},
    {"ASmpteDivision", [] { return header(1, 0xE728) + track(note() + EndOfTrack); }, false,
     Player::LoadsNothing},
    {"AnEventThatIsNoEvent",
     [] {
         return header(1) + track(Bytes{0x00, 0xF4, 0x00, 0x00} + EndOfTrack);
     },
     false, Player::LoadsNothing},
    {"FarTooLargeForATune", [] { return header(1) + Bytes(9 << 20, 0); }, false,
     Player::LoadsNothing},
};

class TuneFileVerdict : public ::testing::TestWithParam<TuneFile> {
protected:
    TempFolder folder;
    const std::string path = folder / "piko.mid";
    const Bytes bytes = GetParam().bytes();
    void SetUp() override { write(path, bytes); }
};

TEST_P(TuneFileVerdict, TheCheckAndFluidSynthsPlayerGiveTheirVerdictsAndAgree) {
    const MidiFileContents contents = readMidiFile(path);
    const FluidSynthLoading fluid = loadInFluidSynth(bytes);
    EXPECT_EQ(contents.problem.empty(), GetParam().checkPasses) << contents.problem;
    EXPECT_EQ(contents.bytes.empty(), !GetParam().checkPasses);
    EXPECT_EQ(verdictOf(fluid), GetParam().player);
    EXPECT_EQ(loadingFault(bytes, fluid), "");
    if (contents.problem.empty())
        return;
    try {
        FluidTune tune(path, {.output = AudioOutput::None});
        FAIL() << "the tune opened";
    } catch (const TuneOpenError& e) {
        EXPECT_EQ(e.what(), contents.problem);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TuneFileVerdict, ::testing::ValuesIn(TuneFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Files that are no bytes at all, or none the game may read.
struct BadFile {
    const char* name;
    // Puts the bad file at the path; false when only a user without the superuser's rights sees
    // it as bad.
    std::function<bool(const std::string& path)> make;
};

const BadFile BadFiles[] = {
    {"Missing", [](const std::string&) { return true; }},
    {"ADirectory", [](const std::string& p) { return std::filesystem::create_directory(p); }},
    {"Unreadable",
     [](const std::string& p) {
         write(p, gameTuneBytes());
         ::chmod(p.c_str(), 0);
         return geteuid() != 0; // the superuser reads it anyway
     }},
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

} // namespace
