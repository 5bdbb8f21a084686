/*
 * Listens on a netlink socket for device messages and calls back on the notifier's thread; the
 * messages' contents are not looked at, only their coming.
 */
#include "window/gamepads/DeviceArrivals.h"

#include <QSocketNotifier>

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace {

// The kernel's own messages, and udev's once it has set a new device up.
constexpr unsigned kKernelAndUdevGroups = 1 | 2;

int openDeviceMessages() {
    // Non-blocking, because drain() reads until nothing is left and would otherwise hang the
    // thread there.
    const int socket =
        ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT);
    if (socket < 0)
        return -1;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = kKernelAndUdevGroups;
    if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

} // namespace

DeviceArrivals::DeviceArrivals(std::function<void()> onMessage)
    : m_socket(openDeviceMessages()), m_onMessage(std::move(onMessage)) {
    // Without a socket there is no notifier, so the callback is never run.
    if (m_socket < 0)
        return;
    m_notifier = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DeviceArrivals::drain);
}

DeviceArrivals::~DeviceArrivals() {
    // The notifier goes first, so that it never watches a closed descriptor.
    delete m_notifier;
    if (m_socket >= 0)
        ::close(m_socket);
}

void DeviceArrivals::drain() {
    std::array<char, 8192> message;
    // One device often sends several messages. Those already waiting are emptied together, so
    // three in the queue lead to one callback, and a message cut off at the buffer's end does no
    // harm.
    while (recv(m_socket, message.data(), message.size(), 0) > 0) {
    }
    m_onMessage();
}
