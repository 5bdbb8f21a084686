#pragma once
// Where things stand on the road, in client pixels: the rider's lanes and columns, and the spot
// right of the visible area where obstacles wait until they come on.
#include <array>

inline constexpr int kUpperLane = 0;  // Image6.Top in the upper lane
inline constexpr int kLowerLane = 24; // Image6.Top in the lower lane
// Image6.Left of the six columns, from left to right.
inline constexpr std::array<int, 6> kColumns{16, 46, 76, 106, 136, 166};
inline constexpr int kParkedLeft = 270; // beyond the 242-pixel client area
