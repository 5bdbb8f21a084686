#pragma once
// Puts a top-level window's frame, not its client area, at a point of the screen, moved just
// enough to lie inside the screen's available area. A window manager that tells the frame's
// extents before the window is mapped lets it open in its place. One that tells them only later,
// or places the window before they are known, has the window moved once into its place as soon
// as it tells where the frame is: its frame extents once the window is mapped, or a notice of the
// window's real position, whichever shows the frame out of place first. The first activation,
// which may never come where another window had the keyboard before, is one more such moment.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPoint>

#include <optional>

class QMargins;
class QWidget;

class FramePlacement : public QObject, public QAbstractNativeEventFilter {
public:
    FramePlacement(QWidget& window, QPoint frameTopLeft);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void requestFrameExtents();
    // Where the frame goes, with the extents `frame`.
    void placeFrame(const QMargins& frame);
    void placeBeforeMapping();
    // Compares the frame's place, as the X server has it, with its own; asks for the one move
    // while it is elsewhere, and ends once it is in place or the move was made.
    void settle();
    void finish();

    QWidget& m_window;
    QPoint m_designTopLeft;
    QPoint m_frameTopLeft;
    unsigned long m_extentsAtom;
    bool m_mapped = false;
    // Where the frame was when the move was asked for.
    std::optional<QPoint> m_askedFrom;
};
