#pragma once
// The conversion of a best-time line to a number: leading blanks, an optional sign, then decimal
// digits to the end of the text, or hexadecimal digits after "$" or "0x".
#include <cstdint>
#include <optional>
#include <string_view>

// The value, or nothing when the text is not a whole number that fits 32 bits.
std::optional<std::int32_t> parseInt32(std::string_view text);

// The value; fails with "'<text>' は数値ではありません".
std::int32_t StrToInt(std::string_view text);
