#include "sound/tune/FluidTune.h"

#include "sound/tune/FluidErrorCapture.h"
#include "sound/tune/FluidLibrary.h"
#include "sound/tune/InstpatchLibrary.h"
#include "sound/tune/MidiFileCheck.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>

namespace {

// Debian's FluidSynth has no PipeWire driver; PipeWire desktops serve the PulseAudio protocol too.
const char* const kAudioDrivers[] = {"pulseaudio", "alsa"};

// The synthesizer's defaults render 64 frames at a time, which costs a fifth of a core here and as
// much again in the sound server; 1024 frames cost a few per cent. Two periods keep the delay
// before stop is heard near 50 ms.
void configure(const FluidLibrary& fluid, fluid_settings_t* settings, double gain) {
    fluid.fluid_settings_setnum(settings, "synth.sample-rate", FluidTune::kSampleRate);
    fluid.fluid_settings_setint(settings, "audio.period-size", FluidTune::kPeriodFrames);
    fluid.fluid_settings_setint(settings, "audio.periods", 2);
    // The stream's role comes from the environment, where the process set-up put it before any
    // thread started: given a role here, the output would write it there itself, with setenv on the
    // opening thread while the toolkit reads the environment. Empty, it leaves the environment be.
    fluid.fluid_settings_setstr(settings, "audio.pulseaudio.media-role", "");
    // The game's soundfont holds only what the tune plays: every sample is read at the open, on the
    // opening thread, rather than on the audio thread when a program first asks for it.
    fluid.fluid_settings_setint(settings, "synth.dynamic-sample-loading", 0);
    // The tune sounds about twenty voices at once.
    fluid.fluid_settings_setint(settings, "synth.polyphony", 64);
    // A little room for the melody is worth its fraction of a per cent; the chorus is not.
    fluid.fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid.fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid.fluid_settings_setnum(settings, "synth.gain", gain);
    // The tune sets its programs at its start; the synthesizer keeps them between plays rather
    // than going back to its defaults every time the tune comes round.
    fluid.fluid_settings_setint(settings, "player.reset-synth", 0);
}

// Debian's synthesizer reads a soundfont's samples in parallel, on an OpenMP pool of one thread a
// core that then idles as long as the thread that opened the tune lives. One thread reads the
// game's 471 KB faster than the full pool, with a third of its processor time. Two threads read
// a little faster still when the synthesizer runs alone, but beside the window being built the
// first frame comes no sooner with them, with the game's tune or with the complete 6 MB set of a
// player's own, and the second thread takes processor time from the window. The runtime reads
// OMP_NUM_THREADS once, when it is loaded, which the toolkit's own libraries do before main; so
// the opening thread sets its own team's size, unless the player chose one in the environment.
void readSamplesOnThisThread(const FluidLibrary& fluid) {
    if (fluid.omp_set_num_threads && !std::getenv("OMP_NUM_THREADS"))
        fluid.omp_set_num_threads(1);
}

} // namespace

void FluidTune::Delete::operator()(fluid_settings_t* settings) const {
    fluidLibrary().delete_fluid_settings(settings);
}
void FluidTune::Delete::operator()(fluid_synth_t* synth) const {
    fluidLibrary().delete_fluid_synth(synth);
}
void FluidTune::Delete::operator()(fluid_midi_router_t* router) const {
    fluidLibrary().delete_fluid_midi_router(router);
}
void FluidTune::Delete::operator()(fluid_player_t* player) const {
    fluidLibrary().delete_fluid_player(player);
}
void FluidTune::Delete::operator()(fluid_audio_driver_t* driver) const {
    fluidLibrary().delete_fluid_audio_driver(driver);
}

FluidTune::FluidTune(const std::string& midiPath, const TuneOptions& options)
    : m_fluid(fluidLibrary()) {
    const FluidLibrary& fluid = m_fluid;
    const FluidErrorCapture errors;
    const auto fail = [&errors] { return TuneOpenError(errors.text()); };

    const MidiFileContents tune = readMidiFile(midiPath);
    if (!tune.problem.empty())
        throw TuneOpenError(tune.problem);

    // The cutter's library is held open before the first synthesizer is made, or that
    // synthesizer's deletion would close it for good. Without it, a complete set loads whole.
    try {
        instpatchLibrary();
    } catch (const std::exception&) {
    }
    m_settings.reset(fluid.new_fluid_settings());
    if (!m_settings)
        throw fail();
    configure(fluid, m_settings.get(), options.level.gainFor(tune.bytes));
    m_synth.reset(fluid.new_fluid_synth(m_settings.get()));
    if (!m_synth)
        throw fail();
    const std::string soundfont = options.soundfont.forTune(tune.bytes);
    // A player's tune plays a handful of the complete set's instruments: cut to those, and to the
    // presets the synthesizer falls back on, the set sounds the same, and only their samples are
    // read, here, before the tune plays. The synthesizer's own reading of only what is played
    // reads the rest on the audio thread, and starts some drum notes with a burst.
    if (options.soundfont.cutsToTheTune(soundfont))
        m_cut = TuneSoundfont::cutFor(soundfont, tune.bytes);
    const std::string loaded = m_cut ? m_cut->path() : soundfont;
    readSamplesOnThisThread(fluid);
    if (fluid.fluid_synth_sfload(m_synth.get(), loaded.c_str(), 1) == FLUID_FAILED)
        throw fail();
    if (m_cut)
        m_cut->release();
    // Reading the soundfont leaves megabytes of freed scratch memory in the heap; give it back.
    malloc_trim(0);

    // The player's messages reach the synthesizer through a router with its default rules, as in
    // FluidSynth's own player: it brings a note's key and velocity, and a controller's value,
    // into the range of a data byte, where the synthesizer drops the message outright. A tune
    // whose notes carry velocities with their top bit set then sounds, as it does there.
    m_router.reset(fluid.new_fluid_midi_router(m_settings.get(),
                                               fluid.fluid_synth_handle_midi_event, m_synth.get()));
    m_player.reset(m_router ? fluid.new_fluid_player(m_synth.get()) : nullptr);
    if (!m_player ||
        fluid.fluid_player_set_playback_callback(m_player.get(),
                                                 fluid.fluid_midi_router_handle_midi_event,
                                                 m_router.get()) != FLUID_OK ||
        fluid.fluid_player_add_mem(m_player.get(), tune.bytes.data(), tune.bytes.size()) !=
            FLUID_OK)
        throw fail();

    if (options.output == AudioOutput::None)
        return;
    for (const char* driver : kAudioDrivers) {
        fluid.fluid_settings_setstr(m_settings.get(), "audio.driver", driver);
        m_driver.reset(fluid.new_fluid_audio_driver(m_settings.get(), m_synth.get()));
        if (m_driver)
            return;
    }
    throw fail();
}

FluidTune::~FluidTune() = default;

std::future<std::unique_ptr<FluidTune>> FluidTune::openInBackground(std::string midiPath,
                                                                    TuneOptions options) {
    try {
        return std::async(std::launch::async,
                          [path = std::move(midiPath), options = std::move(options)] {
                              return std::make_unique<FluidTune>(path, options);
                          });
    } catch (...) {
        // A thread that cannot be started is one more way for the opening to fail.
        std::promise<std::unique_ptr<FluidTune>> failed;
        failed.set_exception(std::current_exception());
        return failed.get_future();
    }
}

void FluidTune::play() {
    m_fluid.fluid_player_play(m_player.get());
}

// The player lets its notes fade through their release; sounds off on every channel cuts them at
// once, the notes of a message the audio thread was sending meanwhile included.
void FluidTune::stop() {
    m_fluid.fluid_player_stop(m_player.get());
    m_fluid.fluid_synth_all_sounds_off(m_synth.get(), -1);
}

// Stopped or played to its end, the player starts from here at the next play. Stop and seek take
// effect at the synthesizer's next block of sound, within one period of the output.
void FluidTune::seekToStart() {
    m_fluid.fluid_player_seek(m_player.get(), 0);
}

std::vector<float> FluidTune::render(int frames) {
    if (m_driver)
        throw std::logic_error("FluidTune::render: the audio output is pulling the sound");
    // The player's messages of all the blocks of one call reach the synthesizer before it renders
    // the first of them: a call of many periods would sound a dense tune otherwise than the
    // output does.
    std::vector<float> samples(2 * static_cast<std::size_t>(frames));
    for (int done = 0; done < frames; done += kPeriodFrames)
        m_fluid.fluid_synth_write_float(m_synth.get(), std::min(kPeriodFrames, frames - done),
                                        samples.data(), 2 * done, 2, samples.data(), 2 * done + 1,
                                        2);
    return samples;
}

int FluidTune::currentTick() const {
    return m_fluid.fluid_player_get_current_tick(m_player.get());
}
