/*
 * Picks the window system from the toolkit's platform name and keeps that one object for the rest
 * of the run.
 */
#include "window/WindowSystems.h"

#include "window/plain/PlainWindowSystem.h"
#include "window/x11/X11WindowSystem.h"
#ifdef PIKO_WAYLAND
#include "window/wayland/WaylandWindowSystem.h"
#endif

#include <QGuiApplication>

std::unique_ptr<WindowSystem> makeWindowSystem(const QString& platform) {
    if (platform == QLatin1String("xcb"))
        return std::make_unique<X11WindowSystem>();
#ifdef PIKO_WAYLAND
    if (platform == QLatin1String("wayland"))
        return std::make_unique<WaylandWindowSystem>();
#endif
    // Any other platform gets the plain one, and so does "wayland" in a build without
    // PIKO_WAYLAND.
    return std::make_unique<PlainWindowSystem>();
}

const WindowSystem& windowSystem() {
    // The first call fixes the choice, so it must not come before the application object has set
    // the platform name.
    static const std::unique_ptr<WindowSystem> chosen =
        makeWindowSystem(QGuiApplication::platformName());
    return *chosen;
}
