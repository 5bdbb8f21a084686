/*
 * Changes two details of the base style and hands everything else on to QProxyStyle. The check
 * mark of a menu item becomes a drawn tick, and a selected heading in the menu bar is drawn as if
 * it were pressed.
 */
#include "window/MenuStyle.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOption>

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    if (element != PE_IndicatorCheckBox || !qobject_cast<const QMenu*>(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // An unchecked item gets no mark at all, not even an empty box.
    if (!option->state.testFlag(State_On))
        return;
    const QRectF box = QRectF(option->rect).adjusted(2, 2, -2, -2);
    // In a 16 x 16 rectangle at the origin the tick runs from (2, 8) down to (6.8, 14) and up to
    // (14, 2).
    const QPointF tick[] = {{box.left(), box.center().y()},
                            {box.left() + box.width() * 0.4, box.bottom()},
                            {box.right(), box.top()}};
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(option->palette.text(), 1.6));
    painter->drawPolyline(tick, 3);
    painter->restore();
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuBarItem || !item || !item->state.testFlag(State_Selected)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The base style highlights a heading only while its menu is open.
    QStyleOptionMenuItem highlighted = *item;
    // The flag goes into a copy, since the caller's option is const.
    highlighted.state |= State_Sunken;
    QProxyStyle::drawControl(element, &highlighted, painter, widget);
}
