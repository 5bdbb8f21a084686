#pragma once
// Keeps the toolkit told where an X window really is. The toolkit learns of moves from the window
// manager's notices, and some window managers (weston's) send none when they place or move a
// window: so the watch follows the frame the window manager put around the window and, whenever
// the frame changes, reads the window's place from the X server and tells the toolkit where it
// differs. The toolkit opens the menus where it believes the window to be.
#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

class RealPlaceWatch : public QObject, public QAbstractNativeEventFilter {
public:
    // For a window that is mapped, on X11.
    explicit RealPlaceWatch(QWidget& window);
    ~RealPlaceWatch() override;

    // True when the toolkit had the window elsewhere and has been told; it learns of it a moment
    // later, as a move of the window.
    bool tellIfWrong();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& m_window;
    unsigned long m_frame = 0;
};
