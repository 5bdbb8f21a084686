#pragma once
// The four destinations by code: how far each is, which best-time line holds its record, and the
// caption its menu item gets after a reset.
#include <array>
#include <cstdint>
#include <string_view>

struct Destination {
    std::int32_t distance;
    int bestTimeLine;
    std::string_view captionPrefix;
};

inline constexpr std::array<Destination, 4> kDestinations{{
    {3000, 1, "アメリカ 記録"},
    {1500, 0, "東京 記録"},
    {5000, 2, "南極 記録"},
    {10000, 3, "月 記録"},
}};
