#include "window/wayland/WaylandWindowState.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

namespace {

// The requests of xdg_toplevel, by their number in the protocol (xdg-shell, stable).
constexpr uint32_t kUnsetMaximized = 10;
constexpr uint32_t kUnsetFullscreen = 12;

} // namespace

void undoWaylandResize(QWindow& window, Qt::WindowStates states) {
    auto* toplevel =
        static_cast<wl_proxy*>(QGuiApplication::platformNativeInterface()->nativeResourceForWindow(
            "xdg_toplevel", &window));
    if (!toplevel)
        return;
    const uint32_t version = wl_proxy_get_version(toplevel);
    if (states & Qt::WindowMaximized)
        wl_proxy_marshal_flags(toplevel, kUnsetMaximized, nullptr, version, 0);
    if (states & Qt::WindowFullScreen)
        wl_proxy_marshal_flags(toplevel, kUnsetFullscreen, nullptr, version, 0);
}

// Later, not at once: the title bar that asked is still at work and goes with the old surface.
void showWaylandWindowAgain(QWindow& window) {
    QTimer::singleShot(0, &window, [&window] {
        window.hide();
        window.show();
    });
}
