#pragma once
// What differs between the window systems the game runs on: the desktop's key repeat, where the
// frame goes, what a box's title bar needs, how a box is made modal, what undoing a change of the
// window's state takes, and how the program ends. One implementation is chosen for the whole run,
// by the platform the toolkit started on: X11 (x11/), native Wayland (wayland/), or Qt's own
// behaviour everywhere else (plain/), which the others build on. Only the window's own folder
// chooses one (window/WindowSystems.h); everything above it sees this interface alone.
#include "window/keys/KeyRepeat.h"

#include <QPoint>
#include <Qt>

#include <string>

class QString;
class QStyle;
class QWidget;
class QWindow;

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // The desktop's own key repeat.
    virtual RepeatTiming keyRepeat() const = 0;
    // Puts the window's frame, not its client area, at `frameTopLeft` as it first shows, moved just
    // enough to lie inside the screen's available area. Called once, before the window shows.
    virtual void placeFrame(QWidget& window, QPoint frameTopLeft) const = 0;
    // How wide a box must be for its title bar to show `caption` whole.
    virtual int captionWidth(const QString& caption, const QStyle& style) const = 0;
    // Tells the desktop that the box is modal for its owner: once the box is shown, before its
    // first picture.
    virtual void markModal(QWindow& box) const = 0;
    // What the desktop needs beyond the toolkit's own request to take back a maximise or full
    // screen (`states`) that it has just made.
    virtual void undoEnlarge(QWindow& window, Qt::WindowStates states) const = 0;
    // What brings back a window that the desktop has just minimised, where the player may have no
    // way back.
    virtual void undoMinimise(QWindow& window) const = 0;
    // Tells the desktop that the player is at the game although neither a key nor the pointer
    // moved (a pad's press): the desktop's idle time, after which the screen saver comes on or the
    // screen blanks, starts again as at a key press.
    virtual void noteActivity() const = 0;
    // Ends the program with `exitCode` once every object of the game is gone: returns it for main
    // to return, or ends the process at once where the toolkit's teardown is not to be trusted.
    virtual int endProgram(int exitCode) const = 0;
    // Marks the window with the launcher's startup id before its first show, so that the desktop
    // ties the window to the launch that asked for it; nothing where the desktop needs no mark.
    virtual void carryStartupId(QWidget& window, const std::string& id) const = 0;
    // The name another connection opens the window's display by, for a library that speaks to
    // the display on its own; empty where there is none.
    virtual std::string displayName() const = 0;
};
