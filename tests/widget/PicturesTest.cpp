// The design's pictures as the program carries them.
#include "window/QtPictures.h"

#include <gtest/gtest.h>

// Checks the pictures in two stages: the loaded set against its expected sizes, then the
// conversion itself on a tiny image whose every pixel is known.
TEST(PicturesTest, EveryDesignPictureLoadsWithItsPixelSize) {
    const DesignPictures pictures = loadDesignPictures();
    const std::vector<std::pair<TPicture, QSize>> expected{
        {pictures.road, {223, 25}},  {pictures.backdrop, {227, 47}}, {pictures.tree, {17, 33}},
        {pictures.rider, {57, 76}},  {pictures.catA, {30, 24}},      {pictures.catB, {30, 24}},
        {pictures.police, {102, 56}}};
    for (const auto& [picture, size] : expected) {
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(QSize(picture->width, picture->height), size);
        // One value per pixel with no row padding: the road's 223 x 25 needs 5575.
        EXPECT_EQ(picture->pixels.size(), static_cast<std::size_t>(size.width() * size.height()));
    }
}

TEST(PicturesTest, APaletteImageBecomesOpaquePixelsRowByRow) {
    QImage image(3, 2, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(1, 2, 3)});
    // Rows of three bytes are padded to four in a QImage, so a conversion that copied the padding
    // would fail here.
    const uchar indices[2][3] = {{0, 1, 2}, {2, 2, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, indices[y][x]);
    const Bitmap bitmap = toBitmap(image);
    EXPECT_EQ(bitmap.width, 3);
    EXPECT_EQ(bitmap.height, 2);
    EXPECT_EQ(bitmap.pixels, (std::vector<std::uint32_t>{0xFFFF0000, 0xFF0000FF, 0xFF010203,
                                                         0xFF010203, 0xFF010203, 0xFFFF0000}));
    // Index 2 fills the top right and bottom left corners; the other two are red.
    EXPECT_EQ(bitmap.transparentColour(), 0xFF010203u);
}
