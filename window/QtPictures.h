#pragma once
// The design's pictures, carried inside the program as resources ":/assets/<name>.bmp".
#include "Unit1/DesignPictures.h"

#include <QImage>

Bitmap toBitmap(const QImage& image);
// Fails with a std::runtime_error naming the picture that cannot be read.
DesignPictures loadDesignPictures();
