#pragma once
// The pads in the game's window: they play it as the on-screen panel and the keyboard do, while
// the window is the active one, and close its boxes as the keyboard does. SDL starts after the
// first frame of the first window the program shows, which is a box where the start-up stops at
// one; then nothing runs until a pad is there: the window's thread wakes only when SDL queues an
// event or the system reports a device. With a pad open and the window active, the pads are read
// when the device node of one has events, no more than 100 times a second, and a pad without a
// node the game may watch is polled 100 times a second instead; nothing is read while another
// window is active. So a pad left alone costs nothing, and a held control only its repeat.
#include "window/gamepads/DeviceArrivals.h"
#include "window/gamepads/HeldGamepadControls.h"
#include "window/gamepads/PadNodes.h"
#include "window/gamepads/SdlGamepads.h"

#include <QObject>

#include <atomic>
#include <memory>

class Gamepads : public QObject {
    Q_OBJECT
public:
    // `desktop` is the window system the window runs on, told of every press.
    Gamepads(const WindowSystem& desktop, TForm1& form, QWidget& window, Scheduler& scheduler,
             RepeatTiming timing);
    // For the boxes alone, where the program stopped before it had a window.
    Gamepads(const WindowSystem& desktop, Scheduler& scheduler, RepeatTiming timing);
    ~Gamepads() override;

    // Starts the pads once the first frame of a window of the program's is on the screen, so that
    // SDL's start, some milliseconds, never delays it.
    void startAfterFirstFrame();
    // Starts SDL's game controllers; a failure leaves the game to the mouse and the keyboard.
    void start();
    // A short rumble of the pads that have one, while the window is active: the crash felt.
    void rumble();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Gamepads(GamepadTarget target, Scheduler& scheduler, RepeatTiming timing);
    void wake();
    void read();
    // Reads the pads, and watches the nodes of those that came.
    void readPads(const SdlGamepads::Receiver* receiver);
    // A pad's node has events: read at once, then not again for a polling period, so that a
    // stick that trembles wakes the window's thread no more often than polling did.
    void nodeChanged();
    void activationChanged();
    void keepPolling();
    // The nodes wake the window's thread while it is active, but for the rest after a wake.
    void keepWaking();

    GamepadTarget m_window;
    HeldGamepadControls m_controls;
    SdlGamepads::Receiver m_receiver;
    SdlGamepads m_pads;
    PadNodes m_nodes;
    std::unique_ptr<DeviceArrivals> m_arrivals;
    Scheduler& m_scheduler;
    Scheduler::SlotId m_poll;
    Scheduler::SlotId m_settle;
    Scheduler::SlotId m_rumbleEnd;
    bool m_wasActive = false;
    bool m_polling = false;
    bool m_settling = false;
    // A wake already on its way to the window's thread.
    std::atomic<bool> m_wakePending = false;
};
