/*
 * Asks the compositor for its key repeat over a connection that lasts only for the call. The
 * listeners form a chain, each step setting up the next: the registry announces a seat, the seat
 * its keyboard, and the keyboard its repeat. They share one SeatQuery on the caller's stack,
 * handed to them as their data pointer, and run inside the round trips of waylandRepeatTiming().
 */
#include "window/wayland/WaylandRepeat.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace {

// The keyboard's repeat settings came with version 4 of the seat.
constexpr uint32_t kRepeatInfoVersion = 4;

struct SeatQuery {
    wl_seat* seat = nullptr;
    wl_keyboard* keyboard = nullptr;
    std::optional<RepeatTiming> timing;
    // Set by a refusal to repeat as well, which ends the wait while the timing stays empty.
    bool answered = false;
};

void keymap(void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) {
    // The descriptor is the receiver's to close, even with the keymap unread.
    close(fd);
}
// Empty but needed: libwayland aborts on an event whose listener entry is null.
void enter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
void leave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
void key(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void modifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}

void repeatInfo(void* data, wl_keyboard*, int32_t rate, int32_t delay) {
    auto* query = static_cast<SeatQuery*>(data);
    query->answered = true;
    // A rate of 0 means no repeat. 25 a second gives 40 ms; above 1000 the division gives 0, so it
    // is held at 1.
    if (rate > 0 && delay > 0)
        query->timing = RepeatTiming{delay, std::max(1, 1000 / rate)};
}

const wl_keyboard_listener kKeyboardListener{keymap, enter, leave, key, modifiers, repeatInfo};

void capabilities(void* data, wl_seat* seat, uint32_t caps) {
    auto* query = static_cast<SeatQuery*>(data);
    // A seat may announce its capabilities again; the first keyboard is kept.
    if ((caps & WL_SEAT_CAPABILITY_KEYBOARD) && !query->keyboard) {
        query->keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(query->keyboard, &kKeyboardListener, query);
    }
}
void seatName(void*, wl_seat*, const char*) {}

const wl_seat_listener kSeatListener{capabilities, seatName};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
    auto* query = static_cast<SeatQuery*>(data);
    if (query->seat || std::strcmp(interface, wl_seat_interface.name) != 0 ||
        version < kRepeatInfoVersion)
        return;
    // Bound at version 4 even where more is offered, so that no later event arrives for which the
    // listeners have no entry.
    query->seat = static_cast<wl_seat*>(
        wl_registry_bind(registry, name, &wl_seat_interface, kRepeatInfoVersion));
    wl_seat_add_listener(query->seat, &kSeatListener, query);
}
void globalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener{global, globalRemove};

} // namespace

std::optional<RepeatTiming> waylandRepeatTiming() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return std::nullopt;
    SeatQuery query;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &query);
    // The globals, then the seat's capabilities, then the keyboard's keymap and repeat: each
    // round trip brings the next.
    for (int trip = 0; trip < 3 && !query.answered; ++trip)
        if (wl_display_roundtrip(display) < 0)
            break;
    if (query.keyboard)
        wl_keyboard_release(query.keyboard);
    if (query.seat)
        wl_seat_release(query.seat);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return query.timing;
}
