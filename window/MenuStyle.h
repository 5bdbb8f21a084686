#pragma once
// The menus look as the game's menus always did: a check mark beside a checked item and nothing
// beside an unchecked one (the toolkit's style draws an empty box), and the heading that the
// keyboard or the pointer is on highlighted, also before its menu opens, so that the player sees
// where Alt or F10 has put the keyboard.
#include <QProxyStyle>

class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
