#include "SceneCanvas.h"

#include "../Unit1/TForm1.h"
#include "../platform/qt/Looks.h"

#include <QPainter>

SceneCanvas::SceneCanvas(const TForm1& form, QWidget* parent) : QWidget(parent), m_form(form) {
    setFixedSize(TForm1::ClientWidth, TForm1::ClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(gameFont());
}

void SceneCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Pixel art scales by repeating pixels, on stretched elements and on high-DPI screens alike.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.fillRect(rect(), elementColour(TForm1::Color));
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
    painter.setFont(gameFont(element.Bold));
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect box(element.Left, element.Top, metrics.horizontalAdvance(caption),
                    metrics.height());
    painter.fillRect(box, elementColour(TForm1::Color));
    painter.setPen(elementColour(element.Colour));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}
