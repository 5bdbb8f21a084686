// The tune device on the real synthesizer with the game's own tune, rendered without a sound
// server: silent until play, audible while it plays, silenced by stop, rewound by seek.
#include "sound/tune/FluidTune.h"
#include "sound/tune/FluidLibrary.h"
#include "sound/tune/GameTuneOptions.h"
#include "tests/support/SoundLevel.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

const std::string GameTune = PIKO_SOURCE_DIR "/assets/piko.mid";
// The build folder holds the game's tune and the soundfont the build made for it, as the folder of
// an installed game does.
const GameFiles BuiltGameFiles = gameFilesIn(PIKO_BINARY_DIR, PIKO_BINARY_DIR);
// As the game plays a tune, rendered here rather than sent to a sound output.
const TuneOptions Rendered = gameTuneOptions(BuiltGameFiles, AudioOutput::None);

// The tune plays at about 0.04 RMS; a release tail or a reverb fading out lies far below this.
constexpr double Audible = 0.01;
constexpr double Quiet = 0.001;
// MIDI ticks in one second of the tune: 480 to the beat at 144 beats a minute.
constexpr int TicksPerSecond = 480 * 144 / 60;

int framesIn(double seconds) {
    return static_cast<int>(seconds * FluidTune::kSampleRate);
}

// The player moves on in steps of the synthesizer's 64-frame blocks, so one rendering of a passage
// may start a few frames before another: the RMS of the difference at the best of those offsets.
double smallestDifference(const std::vector<float>& a, const std::vector<float>& b) {
    constexpr int MaxShift = 128;
    const int frames = static_cast<int>(std::min(a.size(), b.size()) / 2);
    double smallest = INFINITY;
    for (int shift = -MaxShift; shift <= MaxShift; ++shift) {
        double sum = 0;
        for (int i = MaxShift; i < frames - MaxShift; ++i) {
            const double d = a[2 * i] - b[2 * (i + shift)];
            sum += d * d;
        }
        smallest = std::min(smallest, std::sqrt(sum / (frames - 2 * MaxShift)));
    }
    return smallest;
}

struct TuneFixture : ::testing::Test {
    FluidTune tune{GameTune, Rendered};

    double rmsOver(double seconds) { return rms(tune.render(framesIn(seconds))); }
};

TEST_F(TuneFixture, IsSilentAndStaysAtItsStartUntilPlayed) {
    EXPECT_LT(rmsOver(1.0), Quiet);
    EXPECT_EQ(tune.currentTick(), 0);
}

TEST_F(TuneFixture, PlayMakesItAudible) {
    tune.play();
    EXPECT_GT(rmsOver(1.0), Audible);
    EXPECT_GT(tune.currentTick(), TicksPerSecond * 9 / 10);
}

TEST_F(TuneFixture, StopSilencesItAfterAShortTailAndHoldsItsPlace) {
    tune.play();
    rmsOver(3.0);
    tune.stop();
    const int stoppedAt = tune.currentTick();
    rmsOver(0.5);
    EXPECT_LT(rmsOver(1.0), Quiet);
    EXPECT_EQ(tune.currentTick(), stoppedAt);
}

TEST_F(TuneFixture, PlayAfterStopGoesOnFromWhereItStopped) {
    tune.play();
    rmsOver(5.0);
    tune.stop();
    const int stoppedAt = tune.currentTick();
    rmsOver(1.0);
    tune.play();
    EXPECT_GT(rmsOver(0.5), Audible);
    EXPECT_NEAR(tune.currentTick(), stoppedAt + TicksPerSecond / 2, TicksPerSecond / 20);
}

TEST_F(TuneFixture, SeekToStartThenPlayStartsItAgainFromTheBeginning) {
    FluidTune fresh{GameTune, Rendered};
    fresh.play();
    const std::vector<float> beginning = fresh.render(framesIn(2.0));

    tune.play();
    rmsOver(5.0);
    tune.stop();
    rmsOver(2.0); // the reverb dies away
    tune.seekToStart();
    tune.play();
    const std::vector<float> again = tune.render(framesIn(2.0));

    EXPECT_LT(smallestDifference(beginning, again), rms(beginning) / 20);
    EXPECT_NEAR(tune.currentTick(), 2 * TicksPerSecond, TicksPerSecond / 20);
}

TEST_F(TuneFixture, EndsEveryNoteWithinTheThirtySixSecondsItIsGiven) {
    tune.play();
    EXPECT_GT(rmsOver(30.0), Audible);
    rmsOver(5.0);
    EXPECT_LT(rmsOver(1.0), Quiet);
}

TEST_F(TuneFixture, PlaysAgainFromTheStartAfterItFinishedOnceStoppedAndRewound) {
    tune.play();
    rmsOver(45.0); // past the end, and past the synthesizer's own wait for the last sounds
    EXPECT_LT(rmsOver(1.0), Quiet);
    tune.stop();
    tune.seekToStart();
    tune.play();
    EXPECT_GT(rmsOver(1.0), Audible);
    EXPECT_NEAR(tune.currentTick(), TicksPerSecond, TicksPerSecond / 20);
}

// A tune the game plays, and how long it sounds with the tail of its last notes.
struct TuneFile {
    const char* name;
    std::string path;
    double seconds;
};

void PrintTo(const TuneFile& t, std::ostream* out) {
    *out << t.name;
}

// The player's own tunes ask for instruments the game's soundfont lacks (see
// fixtures/make-fixtures.py and the fuzzer's corpus): they play through the complete set, cut to
// what each can play.
const TuneFile Tunes[] = {
    {"TheGameTune", GameTune, 40.0},
    {"AViolinAndAPiano", PIKO_SOURCE_DIR "/tests/tune/fixtures/violin-piano.mid", 10.0},
    {"APianoBeforeALateProgramChange", PIKO_SOURCE_DIR "/tests/tune/fixtures/late-program.mid",
     5.0},
    {"PresetsTheSetLacksAndTheirSubstitutes",
     PIKO_SOURCE_DIR "/tests/tune/fixtures/substitutes.mid", 5.0},
    {"RolandDataSetsThatMakeDrumChannels",
     PIKO_SOURCE_DIR "/tests/fuzz/tune-corpus/roland-data-sets.mid", 5.0},
    {"EveryKindOfChannelMessage",
     PIKO_SOURCE_DIR "/tests/fuzz/tune-corpus/every-channel-message.mid", 5.0},
};

std::vector<float> wholeTune(FluidTune& tune, const TuneFile& file) {
    tune.play();
    return tune.render(framesIn(file.seconds));
}

class GameSoundfontChoice : public ::testing::TestWithParam<TuneFile> {};

TEST_P(GameSoundfontChoice, PlaysTheTuneSampleForSampleAsTheWholeGeneralMidiSet) {
    FluidTune whole(GetParam().path,
                    {.soundfont = kTimGM6mbSoundfont, .output = AudioOutput::None});
    FluidTune chosen(GetParam().path,
                     {.soundfont = Rendered.soundfont, .output = AudioOutput::None});
    // The game's tune has a soundfont of its own; every other tune, a cut of the complete set.
    EXPECT_FALSE(whole.playsACut());
    EXPECT_EQ(chosen.playsACut(), GetParam().path != GameTune);
    const std::vector<float> wholeSound = wholeTune(whole, GetParam());
    const std::vector<float> chosenSound = wholeTune(chosen, GetParam());
    // Something sounds: the corpus's files play at about 0.003 RMS, the fixtures above 0.01.
    ASSERT_GT(rms(wholeSound), Quiet);
    ASSERT_EQ(chosenSound.size(), wholeSound.size());
    const auto [differs, _] =
        std::mismatch(chosenSound.begin(), chosenSound.end(), wholeSound.begin());
    EXPECT_EQ(differs, chosenSound.end())
        << "first different sample at frame " << (differs - chosenSound.begin()) / 2 << " of "
        << chosenSound.size() / 2;
}

INSTANTIATE_TEST_SUITE_P(Table, GameSoundfontChoice, ::testing::ValuesIn(Tunes),
                         [](const auto& info) { return std::string(info.param.name); });

double peak(const std::vector<float>& samples) {
    double highest = 0;
    for (const float s : samples)
        highest = std::max(highest, double(std::fabs(s)));
    return highest;
}

double decibels(double level) {
    return 20 * std::log10(level);
}

// Sixteen channels of brass, organ and drums, each at full volume and expression, sounding four
// keys at full velocity for three seconds: the 64 voices the game's synthesizer has.
std::vector<std::uint8_t> aLoudTune() {
    std::vector<std::uint8_t> body;
    for (std::uint8_t c = 0; c < 16; ++c) {
        const auto status = [c](int kind) { return static_cast<std::uint8_t>(kind | c); };
        body.insert(body.end(), {0, status(0xC0), static_cast<std::uint8_t>(c % 2 ? 61 : 19), 0,
                                 status(0xB0), 7, 127, 0, status(0xB0), 11, 127});
        for (std::uint8_t k = 0; k < 4; ++k)
            body.insert(body.end(),
                        {0, status(0x90), static_cast<std::uint8_t>(36 + 7 * k + c), 127});
    }
    body.insert(body.end(), {0x87, 0x68, 0xFF, 0x2F, 0x00}); // three seconds on, at 480 a beat
    std::vector<std::uint8_t> file{
        'M', 'T',  'h',  'd', 0,   0,   0,   6, 0, 0, 0,
        1,   0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(body.size())};
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// A player's tune plays at a level where even the loudest General MIDI tune stays below full
// scale, which at the game's own tune's level it passes; the game's tune keeps the loudness it
// was mixed for: -24.5 dB RMS over its first half minute here (the
// real window's test hears its first seconds on the sound server at -27.0 dB).
constexpr double GameTuneDecibels = -24.5;

TEST(TuneLevel, ALoudTuneOfAPlayerNeverReachesFullScaleWhileTheGameTuneKeepsItsLevel) {
    TempFolder folder;
    const std::string loud = folder / "piko.mid";
    const auto bytes = aLoudTune();
    std::ofstream(loud, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const auto loudAt = [&loud](const TuneLevel& level) {
        FluidTune tune{loud, {.level = level, .output = AudioOutput::None}};
        tune.play();
        return peak(tune.render(framesIn(3.0)));
    };
    EXPECT_LT(loudAt(TuneLevel()), 1.0);
    EXPECT_GE(loudAt(TuneLevel(loud)), 1.0) << "the tune is not loud enough to tell";

    FluidTune game{GameTune, Rendered};
    game.play();
    const std::vector<float> halfMinute = game.render(framesIn(30.0));
    EXPECT_NEAR(decibels(rms(halfMinute)), GameTuneDecibels, 1.0);
    EXPECT_LT(peak(halfMinute), 1.0);
}

TEST(GameSoundfont, IsAFractionOfTheWholeSet) {
    EXPECT_LT(std::filesystem::file_size(BuiltGameFiles.soundfont),
              std::filesystem::file_size(kTimGM6mbSoundfont) / 4);
}

TEST(FluidTuneOpen, OpensInTheBackgroundAndHandsOverTheTune) {
    auto opening = FluidTune::openInBackground(GameTune, Rendered);
    const std::unique_ptr<FluidTune> tune = opening.get();
    ASSERT_NE(tune, nullptr);
    tune->play();
    EXPECT_GT(rms(tune->render(framesIn(1.0))), Audible);
}

std::size_t threadsOfThisProcess() {
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// The synthesizer's parallel reading would leave a pool of threads behind, one a core, idling
// for as long as the thread that opened the tune lives.
TEST(FluidTuneOpen, ReadsTheSamplesWithoutLeavingThreadsBehind) {
    ::unsetenv("OMP_NUM_THREADS");
    std::size_t before = 0, after = 0;
    std::thread opening([&] {
        before = threadsOfThisProcess();
        const FluidTune tune(GameTune, Rendered);
        after = threadsOfThisProcess();
    });
    opening.join();
    EXPECT_EQ(after, before);
}

TEST(FluidTuneOpen, OpeningInTheBackgroundHandsOverTheError) {
    TempFolder folder;
    auto opening = FluidTune::openInBackground(folder / "piko.mid", {.output = AudioOutput::None});
    EXPECT_THROW(opening.get(), TuneOpenError);
}

TEST(FluidTuneOpen, ALibraryLackingAFunctionFailsNamingIt) {
    try {
        openFluidLibrary(PIKO_FLUID_STAND_IN);
        FAIL() << "the stand-in library opened";
    } catch (const TuneOpenError& e) {
        EXPECT_NE(std::string(e.what()).find("fluid_player_seek"), std::string::npos) << e.what();
    }
}

TEST(FluidTuneOpen, AMissingSoundfontFailsWithTheSynthesizersOwnText) {
    TempFolder folder;
    const std::string soundfont = folder / "none.sf2";
    try {
        FluidTune tune(GameTune, {.soundfont = soundfont, .output = AudioOutput::None});
        FAIL() << "the tune opened";
    } catch (const TuneOpenError& e) {
        EXPECT_NE(std::string(e.what()).find(soundfont), std::string::npos) << e.what();
    }
}

// Sets an environment variable for the life of a test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// No sound server answers at the socket, and ALSA, given a configuration with nothing in it, knows
// no device at all: what a machine without sound looks like, whatever this one has.
TEST(FluidTuneOpen, NoSoundOutputFailsWithTheSynthesizersOwnText) {
    TempFolder folder;
    std::ofstream(folder / "asound.conf").close();
    const ScopedEnvironment server("PULSE_SERVER", "unix:" + (folder / "pulse.sock"));
    const ScopedEnvironment alsa("ALSA_CONFIG_PATH", folder / "asound.conf");
    try {
        FluidTune tune(GameTune);
        FAIL() << "a sound output opened";
    } catch (const TuneOpenError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("PulseAudio"), std::string::npos) << text;
        EXPECT_NE(text.find("audio device"), std::string::npos) << text;
    }
}

} // namespace
