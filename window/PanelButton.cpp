/*
 * Draws the button's face, bevel, caption and focus mark afresh at each paint, from the pressed
 * and focus state that QAbstractButton keeps.
 */
#include "window/PanelButton.h"

#include <QPainter>

namespace {

const QColor kFace(0xE6, 0xE6, 0xE6);
const QColor kPressedFace(0xC8, 0xC8, 0xC8);
const QColor kLight(0xFF, 0xFF, 0xFF);
const QColor kShadow(0x80, 0x80, 0x80);
const QColor kFrame(0x40, 0x40, 0x40);

} // namespace

PanelButton::PanelButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    setFocusPolicy(Qt::StrongFocus);
}

void PanelButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A one-pixel pen draws a rectangle's right and bottom edges one pixel outside it, so a width
    // of 17 needs a rectangle 16 wide to keep the frame in view.
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), isDown() ? kPressedFace : kFace);
    painter.setPen(kFrame);
    painter.drawRect(outer);
    // Swapping the light and shadow edges makes the raised button look sunken while it is down.
    painter.setPen(isDown() ? kShadow : kLight);
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(isDown() ? kLight : kShadow);
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());

    painter.setPen(Qt::black);
    // The caption moves one pixel with the press.
    const QRect textArea = isDown() ? rect().translated(1, 1) : rect();
    painter.drawText(textArea, Qt::AlignCenter, text());
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(inner.adjusted(1, 1, -1, -1));
    }
}
