#include "window/gamepads/GamepadTarget.h"

#include "Unit1/FormHandler.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

GamepadTarget::GamepadTarget(TForm1& form, QWidget& window) : m_form(form), m_window(window) {}

bool GamepadTarget::isActive() const {
    // An open menu takes the activation on some window systems; it belongs to the window's menu
    // bar, as a box belongs to the window.
    const QWidget* active = QApplication::activePopupWidget();
    for (const QWidget* widget = active ? active : QApplication::activeWindow(); widget;
         widget = widget->parentWidget())
        if (widget == &m_window)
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
    if (action.handler)
        formHandler(m_form, action.handler)();
    else
        pressKey(action.key);
}

void GamepadTarget::pressKey(Qt::Key key) {
    // Where the keyboard's press would go: an open menu takes every key, otherwise the widget with
    // the focus. A press sent from within the program is tried as a shortcut first, as one from
    // the keyboard is, so F10 opens the menu bar.
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = &m_window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}
