// The game's file check against FluidSynth's own player, file by file: the check passes exactly
// what the player loads and plays, and refuses with a reason what it cannot load or would load and
// play nothing of; opening the tune fails with that reason, quickly and without a crash. What the
// check passes, the game plays as FluidSynth's own player does.
#include "sound/tune/FluidTune.h"
#include "sound/tune/GameTuneOptions.h"
#include "sound/tune/MidiFileCheck.h"
#include "tests/fuzz/FluidSynthLoading.h"
#include "tests/support/SoundLevel.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
Bytes header(std::uint16_t tracks, std::uint16_t division = 480, std::uint8_t format = 1) {
    return Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, format} +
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

// One track of two channels on the accordion (program 21), playing a chord of two keys a beat for
// eight beats, every note on at velocity 0xCC, as some tunes players bring are written.
Bytes accordionsAtVelocity0xCC() {
    Bytes body{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xC0, 21, 0x00, 0xC1, 21};
    for (std::uint8_t beat = 0; beat < 8; ++beat) {
        const auto key = static_cast<std::uint8_t>(60 + beat % 4 * 2);
        body =
            body +
            Bytes{
                0x00, 0x90, key, 0xCC, 0x00, 0x91, static_cast<std::uint8_t>(key - 12), 0xCC, 0x83,
                0x60, 0x80, key, 0x40, 0x00, 0x81, static_cast<std::uint8_t>(key - 12), 0x40};
    }
    return header(1, 480, 0) + track(body + EndOfTrack);
}

// A note under a channel volume and expression written with their top bit set.
Bytes aVolumeWithItsTopBitSet() {
    return header(1) +
           track(Bytes{0x00, 0xB0, 7, 0xCC, 0x00, 0xB0, 11, 0xFF} + note() + note() + EndOfTrack);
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
    {"TwoAccordionsAtVelocity0xCC", accordionsAtVelocity0xCC, true, Player::Plays},
    {"AVolumeWithItsTopBitSet", aVolumeWithItsTopBitSet, true, Player::Plays},
    // Much of the note's sound goes through the chorus, which FluidSynth's player has on.
    {"AChorusSend",
     [] {
         return header(1) + track(Bytes{0x00, 0xB0, 93, 127} + note() + EndOfTrack);
     },
     true, Player::Plays},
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

// Long enough for every row's notes, and the reverb after them.
constexpr int kRenderedFrames = 4 * FluidTune::kSampleRate;
// FluidSynth's default gain, at which its own player plays every tune, with its chorus; the game's
// own tune plays at the level it was mixed for, which the tune's tests hold, without a chorus.
constexpr double kFluidSynthGain = 0.2;
constexpr double kGameTuneGain = 0.5;

double rmsOfDifference(const std::vector<float>& a, const std::vector<float>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    return std::sqrt(sum / static_cast<double>(std::max(a.size(), b.size())));
}

// FluidSynth's own player as its command line plays a file to a sound file, with the game's
// settings where they do not change the sound (its period size among them, which the file
// renderer renders by) and the player's own effects: the complete General MIDI set, the player's
// messages through a MIDI router with its default rules, left and right interleaved. The game's
// own tune at its own gain, without the chorus.
std::vector<float> fluidSynthsOwnPlayer(const std::string& path, bool gameTune) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", FluidTune::kSampleRate);
    fluid_settings_setint(settings, "synth.polyphony", 64);
    if (gameTune)
        fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 0);
    fluid_settings_setint(settings, "player.reset-synth", 0);
    fluid_settings_setnum(settings, "synth.gain", gameTune ? kGameTuneGain : kFluidSynthGain);
    fluid_settings_setint(settings, "audio.period-size", FluidTune::kPeriodFrames);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_synth_sfload(synth, kTimGM6mbSoundfont, 1);
    fluid_midi_router_t* router =
        new_fluid_midi_router(settings, fluid_synth_handle_midi_event, synth);
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_set_playback_callback(player, fluid_midi_router_handle_midi_event, router);
    fluid_player_add(player, path.c_str());
    fluid_player_play(player);
    std::vector<float> samples(2 * static_cast<std::size_t>(kRenderedFrames));
    for (int done = 0; done < kRenderedFrames; done += FluidTune::kPeriodFrames)
        fluid_synth_write_float(synth, std::min(FluidTune::kPeriodFrames, kRenderedFrames - done),
                                samples.data(), 2 * done, 2, samples.data(), 2 * done + 1, 2);
    delete_fluid_player(player);
    delete_fluid_midi_router(router);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return samples;
}

// The game's own tune and soundfont, where the build put them beside the program.
const GameFiles BuiltGameFiles = gameFilesIn(PIKO_BINARY_DIR, PIKO_BINARY_DIR);

// The tune as a ride plays it: opened with the game's own options, played from its start,
// rendered rather than sent to a sound output.
std::vector<float> theGamesOwnOutput(const std::string& path) {
    FluidTune tune(path, gameTuneOptions(BuiltGameFiles, AudioOutput::None));
    tune.play();
    return tune.render(kRenderedFrames);
}

// The rows the check passes; the game opens no other, as the verdicts above hold.
std::vector<TuneFile> passedByTheCheck() {
    std::vector<TuneFile> passed;
    std::copy_if(std::begin(TuneFiles), std::end(TuneFiles), std::back_inserter(passed),
                 [](const TuneFile& file) { return file.checkPasses; });
    return passed;
}

class PassedTuneFile : public TuneFileVerdict {};

TEST_P(PassedTuneFile, TheGamePlaysItAsFluidSynthsOwnPlayerDoes) {
    const std::vector<float> game = theGamesOwnOutput(path);
    const std::vector<float> fluid = fluidSynthsOwnPlayer(path, bytes == gameTuneBytes());
    const double level = rms(fluid);
    if (GetParam().player == Player::Plays) {
        EXPECT_GT(level, 0.001) << "FluidSynth's own player plays nothing of it";
    }
    EXPECT_LE(rmsOfDifference(game, fluid), level / 100)
        << "the game plays it at RMS " << rms(game) << ", FluidSynth's own player at " << level;
}

INSTANTIATE_TEST_SUITE_P(Table, PassedTuneFile, ::testing::ValuesIn(passedByTheCheck()),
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
