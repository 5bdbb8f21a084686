/*
 * Forwards playback calls to the device that opened() took ownership of.
 */
#include "sound/tune/PendingTune.h"

#include <stdexcept>

void PendingTune::opened(std::unique_ptr<TuneDevice> tune) {
    m_tune = std::move(tune);
}

void PendingTune::play() {
    tune().play();
}

void PendingTune::stop() {
    tune().stop();
}

void PendingTune::seekToStart() {
    tune().seekToStart();
}

// Each forwarded call passes through here, so one made before opened(), or after it was given
// null, throws.
TuneDevice& PendingTune::tune() {
    if (!m_tune)
        throw std::logic_error("the tune is used before it has been opened");
    return *m_tune;
}
