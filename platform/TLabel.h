#pragma once
// A read-out of the scene: opaque, filled with the window's colour, sized to its text by the view.
#include <cstdint>
#include <string>

struct TLabel {
    int Left = 0;
    int Top = 0;
    std::string Caption;      // UTF-8
    std::uint32_t Colour = 0; // text colour, 0xRRGGBB
    bool Bold = false;
};
