#include "window/plain/PlainPlacement.h"

#include "window/plain/ScreenArea.h"

#include <QEvent>
#include <QWidget>

PlainPlacement::PlainPlacement(QWidget& window, QPoint frameTopLeft)
    : QObject(&window), m_window(window), m_designTopLeft(frameTopLeft),
      m_frameTopLeft(frameTopLeft) {
    m_window.move(frameTopLeft);
    m_window.installEventFilter(this);
}

bool PlainPlacement::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Show && !m_window.testAttribute(Qt::WA_Mapped)) {
        // Only now, just before the window maps, has its layout settled its size.
        m_frameTopLeft = onScreen(m_designTopLeft, m_window.size(), m_window);
        m_window.move(m_frameTopLeft);
    } else if (event->type() == QEvent::WindowActivate) {
        m_window.removeEventFilter(this);
        // Once framed, a move places the frame.
        if (m_window.frameGeometry().topLeft() != m_frameTopLeft)
            m_window.move(m_frameTopLeft);
    }
    return false;
}
