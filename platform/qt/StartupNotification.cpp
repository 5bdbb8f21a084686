/*
 * Carries a launch id from the environment to the message that ends the launch, over the toolkit's
 * own X11 connection. The caller keeps what takeStartupId returns and passes it to showAsLaunched
 * or endLaunch; both broadcast the pieces that startupRemovePieces cuts. With an empty id or no
 * X11 display, neither sends anything.
 */
#include "StartupNotification.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Last: Xlib's macros clash with the toolkit's names.
#include <X11/Xlib.h>

namespace {

constexpr const char* kStartupIdVariable = "DESKTOP_STARTUP_ID";
constexpr const char* kActivationTokenVariable = "XDG_ACTIVATION_TOKEN";

// A value the launcher's parser would split at a space, or read an escape in, goes in quotes.
std::string quotedValue(std::string_view value) {
    // The id a b\c becomes "a b\\c" with its quotes; a value without any of the three characters,
    // an empty one included, goes out bare.
    if (value.find_first_of(" \"\\") == std::string_view::npos)
        return std::string(value);
    std::string quoted = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

Display* x11Display() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

void markWindow(Display* display, QWidget& window, const std::string& id) {
    // winId() creates the native window if there is none yet, so the property can be set before
    // the window is mapped.
    XChangeProperty(display, window.winId(), XInternAtom(display, "_NET_STARTUP_ID", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(id.data()), int(id.size()));
}

// The launcher listens on the root window; the messages come from a window of their own, which
// no window manager takes in and which ends with them.
void broadcastRemove(Display* display, const std::string& id) {
    const Window root = DefaultRootWindow(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window sender = XCreateWindow(display, root, -100, -100, 1, 1, 0, CopyFromParent,
                                        InputOnly, CopyFromParent, CWOverrideRedirect, &attributes);
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    bool first = true;
    for (const StartupMessagePiece& piece : startupRemovePieces(id)) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        // All pieces name the same sender, which lets the receiver join them; the message type
        // marks where a message begins.
        event.xclient.window = sender;
        event.xclient.message_type = first ? begin : more;
        event.xclient.format = 8;
        std::memcpy(event.xclient.data.b, piece.data(), piece.size());
        XSendEvent(display, root, False, PropertyChangeMask, &event);
        first = false;
    }
    // The server handles one connection's requests in order, so the window goes only after its
    // messages; the flush is needed because nothing here waits for a reply.
    XDestroyWindow(display, sender);
    XFlush(display);
}

} // namespace

std::string takeStartupId() {
    const char* value = std::getenv(kStartupIdVariable);
    // Copied before unsetenv, since getenv points into the environment itself.
    std::string id = value ? value : "";
    ::unsetenv(kStartupIdVariable);
    ::unsetenv(kActivationTokenVariable);
    return id;
}

std::vector<StartupMessagePiece> startupRemovePieces(std::string_view id) {
    std::string message = "remove: ID=" + quotedValue(id);
    message += '\0';
    std::vector<StartupMessagePiece> pieces;
    // The id abc makes 14 characters and the NUL, so one piece with five NULs of padding; a plain
    // id of nine characters makes 21 bytes and needs a second piece.
    for (std::size_t at = 0; at < message.size(); at += StartupMessagePiece().size()) {
        StartupMessagePiece piece{};
        const std::size_t length = std::min(piece.size(), message.size() - at);
        std::copy_n(message.data() + at, length, piece.begin());
        pieces.push_back(piece);
    }
    return pieces;
}

void showAsLaunched(QWidget& window, const std::string& id) {
    Display* display = id.empty() ? nullptr : x11Display();
    if (display)
        markWindow(display, window, id);
    window.show();
    if (display)
        broadcastRemove(display, id);
}

void endLaunch(const std::string& id) {
    if (Display* display = id.empty() ? nullptr : x11Display())
        broadcastRemove(display, id);
}
