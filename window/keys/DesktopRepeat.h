#pragma once
// The desktop's own key repeat: on X11 the server's keyboard settings, on Wayland the
// compositor's, elsewhere the toolkit's repeat rate after the usual half-second delay.
#include "window/keys/KeyRepeat.h"

RepeatTiming desktopRepeatTiming();
