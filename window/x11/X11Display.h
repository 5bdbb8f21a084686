#pragma once
// The toolkit's own connection to the X server, as Xlib's display; none off X11.
#include <string>

typedef struct _XDisplay Display;

Display* x11Display();

// The name another connection opens the same display by, empty off X11.
std::string x11DisplayName();
