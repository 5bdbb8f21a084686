#pragma once
// What keeping the window's state takes on native Wayland, where the toolkit (Qt 6.4) draws the
// title bar itself, with minimise and maximise buttons whatever the window asks for.
#include <Qt>

class QWindow;

// The toolkit has already asked the compositor to maximise (or go full screen) and counts the
// window as normal until the compositor answers; asked through the toolkit, the undo would not be
// sent. So it goes out straight behind the request, and the compositor's answer is a normal state.
void undoWaylandResize(QWindow& window, Qt::WindowStates states);

// A minimised Wayland window has no way back that the game controls, and some compositors offer
// the player none: mapped anew, it is back on the screen.
void showWaylandWindowAgain(QWindow& window);
