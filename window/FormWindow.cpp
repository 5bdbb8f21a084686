#include "window/FormWindow.h"

#include "Unit1/TForm1.h"
#include "window/ControlPanel.h"
#include "window/Looks.h"
#include "window/SceneCanvas.h"
#include "window/WindowSystems.h"
#include "window/keys/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QShortcut>

namespace {

QMenuBar* menuBarOf(QMainWindow& window) {
    // A desktop with a global menu would otherwise take the bar out of the window.
    window.menuBar()->setNativeMenuBar(false);
    return window.menuBar();
}

KeyEvent keyEvent(const QKeyEvent& event) {
    return KeyEvent{.key = {event.nativeScanCode(), event.key()},
                    .time = event.timestamp(),
                    .isShift = event.key() == Qt::Key_Shift,
                    .autoRepeat = event.isAutoRepeat()};
}

} // namespace

FormWindow::FormWindow(TForm1& form, Scheduler& scheduler, RepeatTiming shiftRepeat)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      m_form(form), m_canvas(new SceneCanvas(form)), m_panel(new ControlPanel(form, m_canvas)),
      m_menus(form, menuBarOf(*this)),
      m_heldKeys(scheduler, shiftRepeat, [this] { repeatShift(); }) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(TForm1::Caption));
    // The scene and the panel inherit it: one font set for all of them.
    setFont(gameFont());
    setCentralWidget(m_canvas);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    windowSystem().placeFrame(*this, QPoint(TForm1::DesignLeft, TForm1::DesignTop));

    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, &FormWindow::enterMenuBar);
    showLatest();
}

void FormWindow::showLatest() {
    m_menus.sync();
    showPanel(m_form.Panel3.Visible);
    m_canvas->update();
}

void FormWindow::beforeBox() {
    m_heldKeys.forget();
    showLatest();
    m_canvas->repaint();
}

void FormWindow::showPanel(bool visible) {
    const bool shown = !m_panel->isHidden();
    if (shown == visible)
        return;
    m_panel->setVisible(visible);
    // A hidden control keeps the focus and still answers Space: the window itself takes it, so
    // that every key reaches the key handler. Showing the panel again leaves it there.
    if (!visible)
        setFocus(Qt::OtherFocusReason);
}

bool FormWindow::event(QEvent* event) {
    // On activation the focus goes to the first push button, unless a control has it already.
    if (event->type() == QEvent::WindowActivate && m_panel->isVisible() && !m_panel->holdsFocus())
        m_panel->focusFirstButton();
    return QMainWindow::event(event);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that a control or the menu bar left over do not belong to the ride.
    if (QApplication::focusWidget() != this) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // The keyboard repeats no Shift, which brakes: the held keys decide which one repeats.
    if (!m_heldKeys.pressed(keyEvent(*event)))
        return;
    const int key = virtualKeyCode(event->key(), event->modifiers());
    m_form.handle([this, key] { m_form.FormKeyDown(key); });
}

void FormWindow::keyReleaseEvent(QKeyEvent* event) {
    m_heldKeys.released(keyEvent(*event));
    QMainWindow::keyReleaseEvent(event);
}

void FormWindow::focusOutEvent(QFocusEvent* event) {
    // Also when another window or a box takes the activation: its keys are not the window's.
    m_heldKeys.forget();
    QMainWindow::focusOutEvent(event);
}

void FormWindow::repeatShift() {
    const int shift = virtualKeyCode(Qt::Key_Shift, Qt::NoModifier);
    m_form.handle([this, shift] { m_form.FormKeyDown(shift); });
}

void FormWindow::enterMenuBar() {
    // F10 does what a tap of Alt does, which the menu bar already answers: it watches for an Alt
    // that is pressed and let go with no other key between. The event of a modifier key reports
    // the state the key itself brings about, so the press is made without Alt and the release
    // with it.
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(this, &release);
}
