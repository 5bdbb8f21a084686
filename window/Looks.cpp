/*
 * Builds fonts in one shared family and opaque colours; inGameFamily replaces only the family and
 * keeps the given font's size.
 */
#include "window/Looks.h"

namespace {

const QString kFamily = QStringLiteral("IPAPGothic");

} // namespace

QFont gameFont(bool bold) {
    QFont font(kFamily);
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

QFont inGameFamily(QFont font) {
    font.setFamily(kFamily);
    return font;
}

QColor elementColour(std::uint32_t rgb) {
    return QColor::fromRgb(rgb | 0xFF000000u);
}
