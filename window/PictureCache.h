#pragma once
// The toolkit's image of each picture, made once: an opaque one, and one without the pixels of
// the picture's transparent colour for transparent elements.
#include "platform/Bitmap.h"

#include <QImage>

#include <map>

class PictureCache {
public:
    const QImage& image(const TPicture& picture, bool transparent);

private:
    struct Entry {
        TPicture keep; // holds the bitmap, so that its address stays this entry's key
        QImage opaque;
        QImage masked;
    };
    std::map<const Bitmap*, Entry> m_entries;
};
