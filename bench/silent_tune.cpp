// The game without its tune, for the benchmark: linked into a second build of the program in place
// of the synthesizer's tune, so that the same start, the same wiring and the same window can be
// weighed without the synthesizer's share. The tune opens at once, on no thread, and never sounds;
// nothing of the synthesizer's library is loaded.
#include "sound/tune/FluidLibrary.h"
#include "sound/tune/FluidTune.h"

namespace {

const FluidLibrary kNoLibrary{};

} // namespace

FluidTune::FluidTune(const std::string&, const TuneOptions&) : m_fluid(kNoLibrary) {}

FluidTune::~FluidTune() = default;

std::future<std::unique_ptr<FluidTune>> FluidTune::openInBackground(std::string midiPath,
                                                                    TuneOptions options) {
    std::promise<std::unique_ptr<FluidTune>> opened;
    opened.set_value(std::make_unique<FluidTune>(midiPath, options));
    return opened.get_future();
}

void FluidTune::play() {}
void FluidTune::stop() {}
void FluidTune::seekToStart() {}

// Nothing is ever made for the members to free.
void FluidTune::Delete::operator()(fluid_settings_t*) const {}
void FluidTune::Delete::operator()(fluid_synth_t*) const {}
void FluidTune::Delete::operator()(fluid_midi_router_t*) const {}
void FluidTune::Delete::operator()(fluid_player_t*) const {}
void FluidTune::Delete::operator()(fluid_audio_driver_t*) const {}
