#include "window/Looks.h"

QFont gameFont(bool bold) {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

QColor elementColour(std::uint32_t rgb) {
    return QColor::fromRgb(rgb | 0xFF000000u);
}
