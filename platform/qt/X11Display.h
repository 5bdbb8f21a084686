#pragma once
// The toolkit's own connection to the X server, as Xlib's display; none off X11.
typedef struct _XDisplay Display;

Display* x11Display();
