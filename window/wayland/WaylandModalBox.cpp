#include "window/wayland/WaylandModalBox.h"

#include "gtk-shell-client-protocol.h"

#include <QGuiApplication>
#include <QObject>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <cstring>

namespace {

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto** shell = static_cast<gtk_shell1**>(data);
    if (!*shell && std::strcmp(interface, gtk_shell1_interface.name) == 0)
        *shell =
            static_cast<gtk_shell1*>(wl_registry_bind(registry, name, &gtk_shell1_interface, 1));
}
void globalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener{global, globalRemove};

// The shell extension on the toolkit's own connection, where the box's surface lives, or nothing.
// Its globals are read on a queue of the game's own, so that the toolkit's queue sees none of
// them; the extension then moves to the toolkit's queue, which drops its events unheard.
gtk_shell1* bindShell(wl_display* display) {
    gtk_shell1* shell = nullptr;
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_registry_add_listener(registry, &kRegistryListener, &shell);
    // The globals, then the extension's greeting, which must not outlive this queue.
    wl_display_roundtrip_queue(display, queue);
    if (shell) {
        wl_display_roundtrip_queue(display, queue);
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(shell), nullptr);
    }
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    wl_event_queue_destroy(queue);
    return shell;
}

gtk_shell1* shell() {
    static gtk_shell1* const bound = [] {
        auto* display = static_cast<wl_display*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
        return display ? bindShell(display) : nullptr;
    }();
    return bound;
}

} // namespace

void markWaylandModal(QWindow& box) {
    auto* surface = static_cast<wl_surface*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", &box));
    if (!surface || !shell())
        return;
    gtk_surface1* gtkSurface = gtk_shell1_get_gtk_surface(shell(), surface);
    gtk_surface1_set_modal(gtkSurface);
    // The mark holds for the surface's life; the version asked for has no request that ends it,
    // so the game's side of it goes with the box.
    QObject::connect(&box, &QObject::destroyed, [gtkSurface] { gtk_surface1_destroy(gtkSurface); });
}
