#pragma once
// The tune device the window is built with while the tune still opens on a thread of its own: it
// becomes the opened tune when the opening hands it over, before the window's creation handler
// runs. Nothing asks it to play before then.
#include "platform/services.h"

#include <memory>

class PendingTune final : public TuneDevice {
public:
    // From now on every call goes to this tune.
    void opened(std::unique_ptr<TuneDevice> tune);

    void play() override;
    void stop() override;
    void seekToStart() override;

private:
    TuneDevice& tune();

    std::unique_ptr<TuneDevice> m_tune;
};
