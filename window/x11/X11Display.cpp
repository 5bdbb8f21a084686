/*
 * Borrows the toolkit's X connection, which must not be closed here; off X11 the interface is
 * null, hence the checks.
 */
#include "window/x11/X11Display.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>

Display* x11Display() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

std::string x11DisplayName() {
    Display* display = x11Display();
    return display ? DisplayString(display) : std::string{};
}
