#include "sound/tune/TuneSoundfont.h"

#include "sound/tune/InstpatchLibrary.h"
#include "sound/tune/SoundfontPresets.h"
#include "sound/tune/TunePresets.h"

#include <sys/mman.h>
#include <unistd.h>
#include <utility>

std::optional<TuneSoundfont> TuneSoundfont::cutFor(const std::string& complete,
                                                   std::span<const std::uint8_t> tune) {
    const auto held = presetsInSoundfont(complete);
    if (!held)
        return std::nullopt; // the synthesizer says why, loading it
    const int fd = ::memfd_create("tune-soundfont", MFD_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    TuneSoundfont cut(fd);
    try {
        cutSoundfont(instpatchLibrary(), complete,
                     presetsPlayed(presetsOfTune(tune).presets, *held), cut.path(),
                     SourceRelease::Behind);
    } catch (const std::exception&) {
        // Without the cutter, or with a set it cannot read, the tune plays through the whole set,
        // as it sounds the same.
        return std::nullopt;
    }
    return cut;
}

TuneSoundfont::TuneSoundfont(TuneSoundfont&& other) noexcept : m_fd(other.m_fd) {
    other.m_fd = -1;
}

TuneSoundfont& TuneSoundfont::operator=(TuneSoundfont&& other) noexcept {
    std::swap(m_fd, other.m_fd);
    return *this;
}

TuneSoundfont::~TuneSoundfont() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string TuneSoundfont::path() const {
    return "/proc/self/fd/" + std::to_string(m_fd);
}

void TuneSoundfont::release() {
    if (::ftruncate(m_fd, 0) != 0) {
        // The memory stays taken until the tune is closed: nothing is lost.
    }
}
