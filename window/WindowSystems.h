#pragma once
// The window system the game runs on, chosen once by the platform the toolkit started on.
#include "window/system/WindowSystem.h"

#include <memory>

class QString;

// The implementation for a platform of the toolkit's (its platform name: "xcb", "wayland", ...).
std::unique_ptr<WindowSystem> makeWindowSystem(const QString& platform);

// The window system the application runs on, chosen at its first use once the application exists.
const WindowSystem& windowSystem();
