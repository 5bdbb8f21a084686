#include "window/gamepads/PadNodes.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

namespace {

// SDL's raw HID driver reads its pads from these; such a pad sends its full report many times a
// second whether or not anything changed, which would wake the window's thread more often than
// polling it does.
constexpr std::string_view kRawHidNodes = "/dev/hidraw";

bool watchable(const std::string& path) {
    return !path.empty() && !path.starts_with(kRawHidNodes);
}

} // namespace

PadNodes::Node::~Node() {
    // Unwatched before the file closes, so that the event loop never looks at a closed file.
    notifier->setEnabled(false);
    notifier->deleteLater();
    ::close(file);
}

PadNodes::PadNodes(std::function<void()> onChange) : m_onChange(std::move(onChange)) {}

PadNodes::~PadNodes() = default;

void PadNodes::follow(const std::map<int, std::string>& nodes) {
    std::erase_if(m_nodes, [&nodes](const auto& entry) { return !nodes.contains(entry.first); });
    for (const auto& [pad, path] : nodes) {
        if (m_nodes.contains(pad))
            continue;
        std::unique_ptr<Node>& node = m_nodes[pad];
        if (!watchable(path))
            continue;
        // Read-only: the node is SDL's to write to, for the rumble.
        const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (file < 0)
            continue;
        node = std::make_unique<Node>();
        node->file = file;
        node->notifier = new QSocketNotifier(file, QSocketNotifier::Read, this);
        node->notifier->setEnabled(m_waking);
        Node* watched = node.get();
        connect(node->notifier, &QSocketNotifier::activated, this,
                [this, watched] { readable(*watched); });
    }
}

bool PadNodes::allWatched() const {
    for (const auto& [pad, node] : m_nodes)
        if (!node || node->lost)
            return false;
    return true;
}

void PadNodes::setWaking(bool waking) {
    m_waking = waking;
    for (const auto& [pad, node] : m_nodes)
        if (node && !node->lost)
            node->notifier->setEnabled(waking);
}

void PadNodes::drain() {
    for (const auto& [pad, node] : m_nodes)
        if (node && !node->lost)
            drain(*node);
}

void PadNodes::readable(Node& node) {
    drain(node);
    m_onChange();
}

void PadNodes::drain(Node& node) {
    std::array<char, 4096> events;
    for (;;) {
        const ssize_t got = ::read(node.file, events.data(), events.size());
        if (got > 0)
            continue;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // A failure, or the end of a node that is no device, would leave it readable for ever.
        node.lost = true;
        node.notifier->setEnabled(false);
        return;
    }
}
