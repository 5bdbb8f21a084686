#pragma once
// A picture as plain pixels, so that the rules can hand pictures around without the toolkit.
#include <cstdint>
#include <memory>
#include <vector>

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, row by row from the top

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    // Transparent elements leave out every pixel of this colour.
    std::uint32_t transparentColour() const { return at(0, height - 1); }
};

// Assigning a picture shares the pixels; nobody changes a bitmap once it is made.
using TPicture = std::shared_ptr<const Bitmap>;
