#pragma once
// The client area: paints the form's sprites and read-outs in creation order on every repaint,
// so that what the rules set is what is seen, into an image of the scene's own size that a scaled
// screen shows enlarged by whole pixels. The control panel lies over it as a child widget.
#include "window/PictureCache.h"

#include <QImage>
#include <QWidget>

class TForm1;
struct TImage;
struct TLabel;
class QPainter;

class SceneCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SceneCanvas(const TForm1& form, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintScene();
    void paintImage(QPainter& painter, const TImage& element);
    void paintLabel(QPainter& painter, const TLabel& element);

    const TForm1& m_form;
    PictureCache m_pictures;
    // The scene at its own size, one pixel a client pixel, read-outs included so that they keep
    // their place in the drawing order at every scale; reused by every repaint.
    QImage m_scene;
};
