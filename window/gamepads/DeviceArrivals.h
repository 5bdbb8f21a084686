#pragma once
// Wakes the window's thread when the system reports a device coming or going (the kernel's and
// udev's device messages), so that a pad plugged in is found at once without a polling timer.
// Where the messages cannot be read (a container without them) it stays silent.
#include <QObject>

#include <functional>

class QSocketNotifier;

class DeviceArrivals : public QObject {
    Q_OBJECT
public:
    explicit DeviceArrivals(std::function<void()> onMessage);
    ~DeviceArrivals() override;

private:
    void drain();

    int m_socket = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::function<void()> m_onMessage;
};
