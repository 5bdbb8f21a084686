#pragma once
// Pictures of the design's sizes in a few plain colours, so that a screenshot tells exactly which
// element a pixel came from. Each transparent picture has a one-pixel ring of its transparent
// colour, as the real ones have it in their corners.
#include "Unit1/DesignPictures.h"

#include <cstdint>

namespace testpictures {

inline constexpr std::uint32_t kRoadDark = 0xFF000000;
inline constexpr std::uint32_t kRoadGrey = 0xFF808080;
inline constexpr std::uint32_t kSky = 0xFF00FFFF;
inline constexpr std::uint32_t kTree = 0xFF008000;
inline constexpr std::uint32_t kRider = 0xFFFF0000;
inline constexpr std::uint32_t kCat = 0xFFFFFF00;
inline constexpr std::uint32_t kPolice = 0xFF000080;
inline constexpr std::uint32_t kWhite = 0xFFFFFFFF;
inline constexpr std::uint32_t kRed = 0xFFFF0000;
inline constexpr std::uint32_t kBlue = 0xFF0000FF;

// A checkerboard of the two road colours, which shows any smoothing as a third colour.
inline TPicture checkerboard(int width, int height) {
    Bitmap bitmap{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.pixels.push_back((x + y) % 2 ? kRoadDark : kRoadGrey);
    return std::make_shared<const Bitmap>(bitmap);
}

// A block of one colour inside a ring of the transparent colour; ring 0 gives a plain block.
inline TPicture ringed(int width, int height, std::uint32_t fill, std::uint32_t ring,
                       int ringWidth = 1) {
    Bitmap bitmap{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inRing =
                x < ringWidth || y < ringWidth || x >= width - ringWidth || y >= height - ringWidth;
            bitmap.pixels.push_back(inRing ? ring : fill);
        }
    return std::make_shared<const Bitmap>(bitmap);
}

// The rider's left third is its transparent colour, the rest one colour.
inline TPicture leftThirdClear(int width, int height, std::uint32_t fill, std::uint32_t clear) {
    Bitmap bitmap{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.pixels.push_back(x < width / 3 ? clear : fill);
    return std::make_shared<const Bitmap>(bitmap);
}

inline DesignPictures make() {
    return DesignPictures{checkerboard(223, 25),          ringed(227, 47, kSky, kSky, 0),
                          ringed(17, 33, kTree, kWhite),  leftThirdClear(57, 76, kRider, kWhite),
                          ringed(30, 24, kCat, kRed),     ringed(30, 24, kCat, kRed),
                          ringed(102, 56, kPolice, kBlue)};
}

} // namespace testpictures
