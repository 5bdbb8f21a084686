#pragma once
// The pads in the game's window: they play it as the on-screen panel and the keyboard do, while
// the window is the active one. SDL starts after the window's first frame; then nothing runs
// until a pad is there: the window's thread wakes only when SDL queues an event or the system
// reports a device. With a pad open, the pads are read 100 times a second while the window is
// active, and not at all while it is not.
#include "window/gamepads/DeviceArrivals.h"
#include "window/gamepads/HeldGamepadControls.h"
#include "window/gamepads/SdlGamepads.h"

#include <QObject>

#include <atomic>
#include <memory>

class Gamepads : public QObject {
    Q_OBJECT
public:
    Gamepads(TForm1& form, QWidget& window, Scheduler& scheduler, RepeatTiming timing);
    ~Gamepads() override;

    // Starts the pads once the window's first frame is on the screen, so that SDL's start, some
    // milliseconds, never delays it.
    void startAfterFirstFrame();
    // Starts SDL's game controllers; a failure leaves the game to the mouse and the keyboard.
    void start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wake();
    void read();
    void activationChanged();
    void keepPolling();

    QWidget& m_shownWindow;
    GamepadTarget m_window;
    HeldGamepadControls m_controls;
    SdlGamepads::Receiver m_receiver;
    SdlGamepads m_pads;
    std::unique_ptr<DeviceArrivals> m_arrivals;
    Scheduler& m_scheduler;
    Scheduler::SlotId m_poll;
    bool m_wasActive = false;
    bool m_polling = false;
    // A wake already on its way to the window's thread.
    std::atomic<bool> m_wakePending = false;
};
