/*
 * Paints the pad and turns a left press followed by a left release inside it into one call of the
 * given callback. m_pressed carries the press over to the release. Focus changes only ask for a
 * repaint, since paintEvent draws the focus mark.
 */
#include "window/ControlPad.h"

#include <QMouseEvent>
#include <QPainter>

ControlPad::ControlPad(const QString& caption, QColor colour, std::function<void()> onClick,
                       QWidget* parent)
    : QWidget(parent), m_caption(caption), m_colour(colour), m_onClick(std::move(onClick)) {
    setFocusPolicy(Qt::NoFocus);
}

void ControlPad::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, m_caption);
    if (hasFocus()) {
        // Without a mark the player could not tell that the arrow keys brought the focus here.
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // With a one-pixel pen drawRect reaches one pixel past the rectangle's width and height,
        // so -3 leaves the same two-pixel margin as 2 does.
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void ControlPad::mousePressEvent(QMouseEvent* event) {
    // Pressing another button while the left one is held cancels the click.
    m_pressed = event->button() == Qt::LeftButton;
}

void ControlPad::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        m_onClick();
}

void ControlPad::mouseDoubleClickEvent(QMouseEvent*) {}

void ControlPad::focusInEvent(QFocusEvent*) {
    update();
}

void ControlPad::focusOutEvent(QFocusEvent*) {
    update();
}
