#pragma once
// A modal box on native Wayland, told to the compositor as one. The toolkit (Qt 6.4) names only the
// box's parent; GNOME's mutter places a window with a parent but no modal mark like any new window,
// beside the others, and only a surface marked modal through its shell extension (gtk_shell1) over
// its parent. Compositors without that extension place the box by its parent alone.
class QWindow;

// To be called once the box is shown but before its first picture: the compositor places a window
// when its first picture arrives.
void markWaylandModal(QWindow& box);
