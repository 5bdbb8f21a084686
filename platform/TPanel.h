#pragma once
// A flat coloured area with a centred caption; the pads and the control panel are panels.
#include <cstdint>
#include <string>

struct TPanel {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::string Caption;      // UTF-8
    std::uint32_t Colour = 0; // 0xRRGGBB
    bool Visible = true;
};
