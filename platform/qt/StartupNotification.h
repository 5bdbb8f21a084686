#pragma once
// The launcher's startup notification: a menu start gives the program an id in its environment and
// shows a busy cursor until the program's window says it is up. The toolkit would take the id out
// of the environment itself, but only while it starts, when the tune's thread already runs and may
// read the environment; so the program takes it out first and answers the launcher itself.
#include <array>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

// Takes the launcher's ids out of the environment, X11's and Wayland's alike, so that nothing
// changes the environment later, and returns the X11 one, empty for none. Call before any other
// thread starts. Wayland's token is dropped: the toolkit spends it only on an activation the
// program asks for, and the game never asks.
std::string takeStartupId();

// The startup-notification message that ends the launch with the id, cut into the pieces of one
// client message each: the message and its closing NUL, the last piece padded with NULs.
using StartupMessagePiece = std::array<char, 20>;
std::vector<StartupMessagePiece> startupRemovePieces(std::string_view id);

// Shows the program's main window as the launch's: on X11 the window carries the id from before it
// is mapped, and once shown the launcher is told the launch is over. Without an id, or away from
// X11, it only shows the window.
void showAsLaunched(QWidget& window, const std::string& id);

// Tells the launcher on X11 that the launch is over without the main window: the start failed.
void endLaunch(const std::string& id);
