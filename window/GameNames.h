#pragma once
// The game's name as the player knows it from its window and its menu entry, and the id of its
// menu entry and icon. The desktop, the sound server's streams and the mixer show both.
inline constexpr const char* kGameName = "PIKO!とことこ号";
inline constexpr const char* kGameIdText = "io.github.pikotokoto.piko";
