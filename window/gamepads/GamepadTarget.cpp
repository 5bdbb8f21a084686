#include "window/gamepads/GamepadTarget.h"

#include "Unit1/FormHandler.h"
#include "window/system/WindowSystem.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

namespace {

// Enough for the deepest the menus go: a menu open on the menu bar that F10 gave the keyboard to.
constexpr int kMenuLevels = 3;

} // namespace

GamepadTarget::GamepadTarget(const WindowSystem& desktop, TForm1& form, QWidget& window)
    : m_desktop(&desktop), m_form(&form), m_window(&window) {}

GamepadTarget::GamepadTarget(const WindowSystem& desktop) : m_desktop(&desktop) {}

bool GamepadTarget::isActive() const {
    // Without a window, only a box is the program's to answer, and it is the one window there is.
    if (!m_window)
        return QApplication::activeModalWidget() && QApplication::activeWindow();
    // An open menu takes the activation on some window systems; it belongs to the window's menu
    // bar, as a box belongs to the window.
    const QWidget* active = QApplication::activePopupWidget();
    for (const QWidget* widget = active ? active : QApplication::activeWindow(); widget;
         widget = widget->parentWidget())
        if (widget == m_window)
            return true;
    return false;
}

GamepadScene GamepadTarget::scene() const {
    // An open menu, or the menu bar that F10 gave the keyboard to.
    if (QApplication::activePopupWidget() || qobject_cast<QMenuBar*>(QApplication::focusWidget()))
        return GamepadScene::Menu;
    if (QApplication::activeModalWidget())
        return GamepadScene::Box;
    return GamepadScene::Ride;
}

void GamepadTarget::act(const GamepadAction& action) {
    // A player on the pad is at the game as one on the keys is: the screen stays awake.
    m_desktop->noteActivity();
    if (action.handler) {
        if (m_form)
            formHandler(*m_form, action.handler)();
        return;
    }
    if (action.leavesMenus) {
        leaveMenus();
        return;
    }
    pressKey(action.key);
}

void GamepadTarget::leaveMenus() {
    // Escape closes one level at a time: each open menu, then the menu bar's hold on the keyboard.
    for (int level = 0; level < kMenuLevels && scene() == GamepadScene::Menu; ++level)
        pressKey(Qt::Key_Escape);
}

void GamepadTarget::pressKey(Qt::Key key) {
    // Where the keyboard's press would go: an open menu takes every key, otherwise the widget with
    // the focus. A press sent from within the program is tried as a shortcut first, as one from
    // the keyboard is, so F10 opens the menu bar.
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = m_window ? m_window : QApplication::activeWindow();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}
