#pragma once
// What ties the window to the game's menu entry: the desktop file name and the icon, so that the
// desktop groups the window under the entry and shows the game's icon, not the toolkit's.
#include <QIcon>
#include <QString>

// The game's name as the player knows it from its window and its menu entry, and the id of its
// menu entry and icon; the sound server's streams carry both too.
inline constexpr const char* GameName = "PIKO!とことこ号";
inline constexpr const char* GameIdText = "io.github.pikotokoto.piko";
inline const QString GameId = QString::fromUtf8(GameIdText);

// The icon in every size the desktop asks for, from the program's own resources.
QIcon gameIcon();

// Call once the application exists, before the first window is shown.
void presentAsDesktopGame();
