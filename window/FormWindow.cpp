#include "FormWindow.h"

#include "../Unit1/TForm1.h"
#include "../platform/qt/FramePlacement.h"
#include "../platform/qt/Looks.h"
#include "../platform/qt/VirtualKeys.h"
#include "ControlPanel.h"
#include "SceneCanvas.h"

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

} // namespace

FormWindow::FormWindow(TForm1& form, Scheduler& scheduler, RepeatTiming shiftRepeat)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      m_form(form), m_canvas(new SceneCanvas(form)), m_panel(new ControlPanel(form, m_canvas)),
      m_menus(form, menuBarOf(*this)),
      m_shiftRepeat(scheduler, shiftRepeat, [this] { repeatShift(); }) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(TForm1::Caption));
    setFont(gameFont());
    setCentralWidget(m_canvas);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    new FramePlacement(*this, QPoint(TForm1::DesignLeft, TForm1::DesignTop));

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
    forgetHeldKeys();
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
    trackHeldKeys(*event);
    const int key = virtualKeyCode(event->key(), event->modifiers());
    m_form.handle([this, key] { m_form.FormKeyDown(key); });
}

void FormWindow::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) {
        m_heldKeys.erase(event->key());
        if (event->key() == Qt::Key_Shift)
            m_shiftRepeat.end();
    }
    QMainWindow::keyReleaseEvent(event);
}

void FormWindow::focusOutEvent(QFocusEvent* event) {
    // Also when another window or a box takes the activation: its keys are not the window's.
    forgetHeldKeys();
    QMainWindow::focusOutEvent(event);
}

void FormWindow::trackHeldKeys(const QKeyEvent& event) {
    // X11 and Wayland keyboards repeat no modifier key, yet Shift brakes: held alone, it repeats
    // here at the desktop's pace. Any other key stops it, as a second key stops a repeat.
    if (event.key() != Qt::Key_Shift) {
        m_heldKeys.insert(event.key());
        m_shiftRepeat.end();
        return;
    }
    if (event.isAutoRepeat()) {
        // This keyboard repeats Shift itself.
        m_shiftRepeat.end();
        return;
    }
    if (m_heldKeys.empty())
        m_shiftRepeat.begin();
}

void FormWindow::repeatShift() {
    const int shift = virtualKeyCode(Qt::Key_Shift, Qt::NoModifier);
    m_form.handle([this, shift] { m_form.FormKeyDown(shift); });
}

void FormWindow::forgetHeldKeys() {
    m_heldKeys.clear();
    m_shiftRepeat.end();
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
