#pragma once
// The window system as the toolkit handles it by itself, for its offscreen platform and any other
// it runs on: its own key repeat rate, its own title bar's needs, nothing to undo beyond its own
// requests, and its own teardown at the end. The X11 and Wayland systems change what differs.
#include "window/system/WindowSystem.h"

class PlainWindowSystem : public WindowSystem {
public:
    // The toolkit's repeat rate after the usual delay.
    RepeatTiming keyRepeat() const override;
    void placeFrame(QWidget& window, QPoint frameTopLeft) const override;
    // The caption in a bold title font and room for the frame's icon and its buttons, each about
    // as wide as the bar is high. A window manager cuts a caption its frame cannot hold.
    int captionWidth(const QString& caption, const QStyle& style) const override;
    void markModal(QWindow& box) const override;
    void undoEnlarge(QWindow& window, Qt::WindowStates states) const override;
    void undoMinimise(QWindow& window) const override;
    // The toolkit knows no way to tell the desktop; nothing is told.
    void noteActivity() const override;
    int endProgram(int exitCode) const override;
    void carryStartupId(QWidget& window, const std::string& id) const override;
    std::string displayName() const override;
};
