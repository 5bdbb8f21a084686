#pragma once
// The launcher's startup notification on X11. A menu start gives the program an id in its
// environment and shows a busy cursor until the program's window is up. The toolkit takes the id
// out of the environment as it starts and tells the launcher when the first window shows; the
// window itself must carry the id from before it is mapped, so that the window manager ties it to
// the launch (and to the click that started it), which the toolkit leaves undone.
#include <string>

class QWidget;

// Marks the window with the id, before its first show; nothing without an id or away from X11.
void carryStartupId(QWidget& window, const std::string& id);
