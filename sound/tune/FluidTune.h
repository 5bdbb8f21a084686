#pragma once
// The background tune on FluidSynth: one General MIDI synthesizer, one MIDI file player and an
// audio output. The synthesizer replaces the system's MIDI sequencer: rather than leave the
// choice of a sequencer to the file's extension, the tune always plays through this synthesizer
// and its soundfont.
#include "platform/services.h"
#include "sound/tune/SoundfontChoice.h"
#include "sound/tune/TuneLevel.h"
#include "sound/tune/TuneSoundfont.h"

#include <fluidsynth/types.h>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct FluidLibrary;

// Opening the tune failed. what() is the synthesizer's own text, or the file check's reason, or
// empty when neither said anything.
class TuneOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class AudioOutput {
    Device, // the sound server, else the sound card
    None,   // nothing plays by itself: render() pulls the samples (for tests)
};

// A complete General MIDI set in 6 MB, named by its own file: the distribution's "default"
// soundfont link changes with what else is installed.
inline constexpr const char* kTimGM6mbSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

struct TuneOptions {
    SoundfontChoice soundfont = kTimGM6mbSoundfont;
    TuneLevel level{};
    AudioOutput output = AudioOutput::Device;
};

class FluidTune final : public TuneDevice {
public:
    static constexpr int kSampleRate = 44100;
    // The output pulls the sound in periods of this many frames.
    static constexpr int kPeriodFrames = 1024;

    // Checks the file, loads the soundfont chosen for it (a complete set cut to the presets the
    // tune can play) and opens the output; throws TuneOpenError.
    explicit FluidTune(const std::string& midiPath, const TuneOptions& options = {});
    ~FluidTune() override;
    FluidTune(const FluidTune&) = delete;
    FluidTune& operator=(const FluidTune&) = delete;

    // Opening takes tens of milliseconds, most of them loading the synthesizer's library and the
    // soundfont: this opens on a worker thread, so that the window can be built meanwhile. get()
    // gives the tune or throws what stopped it: the TuneOpenError, or whatever else went wrong,
    // a thread that could not be started included.
    static std::future<std::unique_ptr<FluidTune>> openInBackground(std::string midiPath,
                                                                    TuneOptions options = {});

    void play() override;
    void stop() override;
    void seekToStart() override;

    // Only with AudioOutput::None: the next frames of sound, left and right interleaved, pulled
    // period by period as the output pulls them.
    std::vector<float> render(int frames);
    // The player's position in MIDI ticks.
    int currentTick() const;
    // Whether the tune plays through the complete set cut to it at the open, rather than through
    // a soundfont loaded whole.
    bool playsACut() const { return m_cut.has_value(); }

private:
    struct Delete {
        void operator()(fluid_settings_t* settings) const;
        void operator()(fluid_synth_t* synth) const;
        void operator()(fluid_midi_router_t* router) const;
        void operator()(fluid_player_t* player) const;
        void operator()(fluid_audio_driver_t* driver) const;
    };

    const FluidLibrary& m_fluid;
    // Declared in the order of creation, so that they are destroyed the other way round: the
    // output stops pulling sound before the player, the synthesizer and the settings go.
    std::unique_ptr<fluid_settings_t, Delete> m_settings;
    // The complete set cut to the tune, when the tune plays through one: it outlives the
    // synthesizer that read it.
    std::optional<TuneSoundfont> m_cut;
    std::unique_ptr<fluid_synth_t, Delete> m_synth;
    std::unique_ptr<fluid_midi_router_t, Delete> m_router;
    std::unique_ptr<fluid_player_t, Delete> m_player;
    std::unique_ptr<fluid_audio_driver_t, Delete> m_driver;
};
