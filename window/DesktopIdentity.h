#pragma once
// What ties the window to the game's menu entry: the desktop file name and the icon, so that the
// desktop groups the window under the entry and shows the game's icon, not the toolkit's.
#include "window/GameNames.h"

#include <QIcon>
#include <QString>

inline const QString GameId = QString::fromUtf8(kGameIdText);

// The icon in the sizes a window manager asks a window for, 16 to 64 pixels, from the program's
// own resources.
QIcon gameIcon();

// Call once the application exists, before the first window is shown.
void presentAsDesktopGame();
