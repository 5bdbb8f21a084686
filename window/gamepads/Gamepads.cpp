#include "window/gamepads/Gamepads.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPollIntervalMs = 10;
// A jolt felt in the hand, not a buzz that outlasts the crash box's opening.
constexpr int kRumbleMs = 250;

} // namespace

Gamepads::Gamepads(const WindowSystem& desktop, TForm1& form, QWidget& window, Scheduler& scheduler,
                   RepeatTiming timing)
    : Gamepads(GamepadTarget(desktop, form, window), scheduler, timing) {}

Gamepads::Gamepads(const WindowSystem& desktop, Scheduler& scheduler, RepeatTiming timing)
    : Gamepads(GamepadTarget(desktop), scheduler, timing) {}

Gamepads::Gamepads(GamepadTarget target, Scheduler& scheduler, RepeatTiming timing)
    : m_window(target), m_controls(m_window, scheduler, timing),
      m_receiver{.pressed = [this](GamepadInput input,
                                   GamepadControl control) { m_controls.pressed(input, control); },
                 .released = [this](GamepadInput input) { m_controls.released(input); },
                 .removed = [this](int pad) { m_controls.padRemoved(pad); }},
      m_pads([this] { wake(); }), m_nodes([this] { nodeChanged(); }), m_scheduler(scheduler),
      m_poll(scheduler.add([this] { read(); })), m_settle(scheduler.add([this] {
          m_scheduler.stop(m_settle);
          m_settling = false;
          keepWaking();
      })),
      m_rumbleEnd(scheduler.add([this] {
          m_scheduler.stop(m_rumbleEnd);
          m_pads.stopRumble();
      })) {}

Gamepads::~Gamepads() {
    m_scheduler.remove(m_rumbleEnd);
    m_scheduler.remove(m_settle);
    m_scheduler.remove(m_poll);
}

void Gamepads::startAfterFirstFrame() {
    const QWindowList windows = QGuiApplication::topLevelWindows();
    if (std::any_of(windows.begin(), windows.end(), [](QWindow* w) { return w->isExposed(); }))
        QTimer::singleShot(0, this, &Gamepads::start);
    else
        // The first window to show may be a box that opens before the game's window, and runs its
        // own event loop until the player closes it.
        qApp->installEventFilter(this);
}

bool Gamepads::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched->isWindowType() &&
        static_cast<QWindow*>(watched)->isExposed()) {
        qApp->removeEventFilter(this);
        // Queued behind the exposure, whose handling paints the first frame and puts it on the
        // screen before it returns.
        QTimer::singleShot(0, this, &Gamepads::start);
    }
    return false;
}

void Gamepads::start() {
    if (const auto error = m_pads.start()) {
        std::fprintf(stderr, "piko: no gamepads: %s\n", error->c_str());
        return;
    }
    m_arrivals = std::make_unique<DeviceArrivals>([this] { read(); });
    m_wasActive = m_window.isActive();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &Gamepads::activationChanged);
}

void Gamepads::rumble() {
    if (!m_window.isActive() || !m_pads.rumble(kRumbleMs))
        return;
    // SDL ends a rumble only as it reads the pads, which it does not while another window is
    // active; the end is the game's own.
    m_scheduler.start(m_rumbleEnd, kRumbleMs);
}

void Gamepads::wake() {
    // SDL may queue from any thread; the events are read on the window's.
    if (!m_wakePending.exchange(true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_wakePending = false;
                read();
            },
            Qt::QueuedConnection);
}

void Gamepads::read() {
    // While another window is active the pads are left alone; the activation reads them.
    if (!m_window.isActive())
        return;
    readPads(&m_receiver);
    keepPolling();
}

void Gamepads::readPads(const SdlGamepads::Receiver* receiver) {
    m_pads.read(receiver);
    m_nodes.follow(m_pads.nodes());
}

void Gamepads::nodeChanged() {
    read();
    m_settling = true;
    m_scheduler.start(m_settle, kPollIntervalMs);
    keepWaking();
}

void Gamepads::keepWaking() {
    m_nodes.setWaking(m_window.isActive() && !m_settling);
}

void Gamepads::activationChanged() {
    const bool active = m_window.isActive();
    if (active != m_wasActive) {
        m_wasActive = active;
        if (active) {
            // What the pads did meanwhile was meant for another window; pads that came stay.
            m_nodes.drain();
            readPads(nullptr);
        } else {
            m_controls.forget();
        }
    }
    // Also between two windows of the game's own: a box that closes leaves no window active for
    // a moment, which stops the polling and the nodes' wakes until the game's window is active
    // again.
    keepPolling();
    keepWaking();
}

void Gamepads::keepPolling() {
    // Watched nodes wake the window's thread themselves; a pad without one is polled.
    const bool polling = m_window.isActive() && m_pads.anyOpen() && !m_nodes.allWatched();
    if (polling == m_polling)
        return;
    m_polling = polling;
    if (polling)
        m_scheduler.start(m_poll, kPollIntervalMs);
    else
        m_scheduler.stop(m_poll);
}
