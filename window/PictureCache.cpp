/*
 * Turns a bitmap into a toolkit image on the first request for its opaque or masked form and hands
 * out the stored one afterwards.
 */
#include "window/PictureCache.h"

namespace {

QImage opaqueImage(const Bitmap& bitmap) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width; ++x)
            row[x] = bitmap.at(x, y) | 0xFF000000u;
    }
    return image;
}

QImage maskedImage(const Bitmap& bitmap) {
    constexpr std::uint32_t kRgb = 0x00FFFFFFu;
    // The top byte is dropped from the key and the pixels alike, so that only red, green and blue
    // decide a match.
    const std::uint32_t key = bitmap.transparentColour() & kRgb;
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint32_t pixel = bitmap.at(x, y) & kRgb;
            // In a premultiplied format no colour may exceed its alpha, so a transparent pixel is
            // zero throughout.
            row[x] = pixel == key ? 0u : pixel | 0xFF000000u;
        }
    }
    return image;
}

} // namespace

const QImage& PictureCache::image(const TPicture& picture, bool transparent) {
    // A map's entries stay put as others are added, so returned references remain valid.
    Entry& entry = m_entries[picture.get()];
    if (!entry.keep)
        entry.keep = picture;
    QImage& image = transparent ? entry.masked : entry.opaque;
    if (image.isNull())
        image = transparent ? maskedImage(*picture) : opaqueImage(*picture);
    return image;
}
