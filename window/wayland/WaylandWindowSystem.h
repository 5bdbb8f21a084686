#pragma once
// The window system on native Wayland, where the toolkit (Qt 6.4) draws the title bar itself, with
// minimise and maximise buttons whatever the window asks for, and the compositor places every
// window by itself.
#include "window/plain/PlainWindowSystem.h"

class WaylandWindowSystem : public PlainWindowSystem {
public:
    // The compositor's, or the toolkit's where the compositor tells none.
    RepeatTiming keyRepeat() const override;
    // The caption in the font at 14 pixels, centred on the whole bar, and cut where it meets the
    // icon (35 pixels from the left) or the three buttons (77 from the right), all counted on the
    // bar, which is 6 pixels wider than the box.
    int captionWidth(const QString& caption, const QStyle& style) const override;
    void markModal(QWindow& box) const override;
    void undoEnlarge(QWindow& window, Qt::WindowStates states) const override;
    void undoMinimise(QWindow& window) const override;
    // The toolkit now and then deadlocks as it takes its connection down: the main thread waits
    // for the toolkit's Wayland thread, which waits for a read that never comes (seen 1 time in 4
    // to 8 under load). So the process ends at once with the code, before the application object's
    // teardown, and leaves the rest to the system, which closes the connections all the same; the
    // player's files are written only while a ride runs, and the game's objects are gone by now.
    int endProgram(int exitCode) const override;
};
