#include "window/SceneCanvas.h"

#include "Unit1/TForm1.h"
#include "window/Looks.h"

#include <QPainter>

namespace {

// The read-outs are drawn into the scene at its own size and hinted as on a screen of that size:
// the toolkit would leave hinting out wherever the screen is scaled.
QFont readOutFont(bool bold) {
    QFont font = gameFont(bold);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace

SceneCanvas::SceneCanvas(const TForm1& form, QWidget* parent)
    : QWidget(parent), m_form(form),
      m_scene(TForm1::ClientWidth, TForm1::ClientHeight, QImage::Format_RGB32) {
    setFixedSize(m_scene.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SceneCanvas::paintEvent(QPaintEvent*) {
    paintScene();
    // On a screen scaled by a whole factor every pixel of the scene becomes a square of device
    // pixels; a stretched picture drawn straight at the screen's scale would instead come out
    // with pixels of uneven width.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), m_scene);
}

void SceneCanvas::paintScene() {
    QPainter painter(&m_scene);
    // Pixel art is stretched by repeating pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.fillRect(m_scene.rect(), elementColour(TForm1::Colour));
    for (const TForm1::SceneElement& element : m_form.scene()) {
        if (const auto* image = std::get_if<const TImage*>(&element))
            paintImage(painter, **image);
        else
            paintLabel(painter, *std::get<const TLabel*>(element));
    }
}

void SceneCanvas::paintImage(QPainter& painter, const TImage& element) {
    if (!element.Picture)
        return;
    const QImage& image = m_pictures.image(element.Picture, element.Transparent);
    if (element.Stretch) {
        painter.drawImage(QRect(element.Left, element.Top, element.Width, element.Height), image);
        return;
    }
    const QRect shown(0, 0, std::min(element.Width, image.width()),
                      std::min(element.Height, image.height()));
    painter.drawImage(QRect(QPoint(element.Left, element.Top), shown.size()), image, shown);
}

void SceneCanvas::paintLabel(QPainter& painter, const TLabel& element) {
    const QString caption = QString::fromStdString(element.Caption);
    painter.setFont(readOutFont(element.Bold));
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect box(element.Left, element.Top, metrics.horizontalAdvance(caption),
                    metrics.height());
    painter.fillRect(box, elementColour(TForm1::Colour));
    painter.setPen(elementColour(element.Colour));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}
