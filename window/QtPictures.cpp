/*
 * Loads the named bitmap resources and copies their pixels into the program's own Bitmap, throwing
 * at the first that cannot be read.
 */
#include "window/QtPictures.h"

#include <stdexcept>

Bitmap toBitmap(const QImage& image) {
    // One known format makes each pixel a single 32-bit value, whatever depth the file had.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    Bitmap bitmap{argb.width(), argb.height(), {}};
    bitmap.pixels.reserve(static_cast<std::size_t>(argb.width()) * argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        // Rows follow one another from the top without padding, so pixel (x, y) lands at y * width
        // + x.
        bitmap.pixels.insert(bitmap.pixels.end(), row, row + argb.width());
    }
    return bitmap;
}

namespace {

TPicture resourcePicture(const char* name) {
    const QString path = QStringLiteral(":/assets/%1.bmp").arg(QLatin1String(name));
    const QImage image(path);
    if (image.isNull())
        throw std::runtime_error("絵 " + path.toStdString() + " を読めません");
    return std::make_shared<const Bitmap>(toBitmap(image));
}

} // namespace

DesignPictures loadDesignPictures() {
    // The names are matched to the fields by position, so their order must follow the struct's.
    return DesignPictures{resourcePicture("road"),  resourcePicture("backdrop"),
                          resourcePicture("tree"),  resourcePicture("rider"),
                          resourcePicture("cat_a"), resourcePicture("cat_b"),
                          resourcePicture("police")};
}
