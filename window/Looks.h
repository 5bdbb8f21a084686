#pragma once
// The window's font and colours in the toolkit's terms. The font is the Japanese gothic
// IPAPGothic, 12 pixels high, named outright so that Latin letters and digits come from it too
// rather than from a fallback font.
#include <QColor>
#include <QFont>

#include <cstdint>

QFont gameFont(bool bold = false);
// The given font, of any size, in the window's family.
QFont inGameFamily(QFont font);
// An element's colour, 0xRRGGBB.
QColor elementColour(std::uint32_t rgb);
