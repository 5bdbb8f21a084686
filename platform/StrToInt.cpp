/*
 * Turns text into a signed 32-bit number by stripping blanks, one sign and a hexadecimal prefix
 * from the front, then requiring digits to the end. parseInt32 reports failure as an empty result;
 * StrToInt wraps it and throws a GameError quoting the text, decoded to UTF-8 for display.
 */
#include "platform/StrToInt.h"

#include "platform/AnsiText.h"
#include "platform/GameError.h"

#include <limits>

namespace {

int digitValue(char c, unsigned base) {
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < static_cast<int>(base) ? value : -1;
}

// The digits up to the end of the text, or nothing when there are none, one is not a digit, or
// the value passes the limit.
std::optional<std::uint64_t> digitsValue(std::string_view digits, unsigned base,
                                         std::uint64_t limit) {
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + static_cast<unsigned>(digit);
        // Checked after each digit, so value is at most 2^32 - 1 before the next multiplication
        // and 64 bits cannot overflow.
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

bool consumePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

} // namespace

std::optional<std::int32_t> parseInt32(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // Only one sign is taken: in "+-5" the "-" reaches digitsValue and is refused.
    const bool negative = consumePrefix(text, "-");
    if (!negative)
        consumePrefix(text, "+");
    if (consumePrefix(text, "$") || consumePrefix(text, "0x") || consumePrefix(text, "0X")) {
        // Hexadecimal is a 32-bit pattern: "$FFFFFFFF" is -1, and a sign negates the pattern.
        const auto pattern = digitsValue(text, 16, std::numeric_limits<std::uint32_t>::max());
        if (!pattern)
            return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(*pattern);
        // Unsigned subtraction wraps: "-$1" becomes 0xFFFFFFFF, which is -1, and "-$FFFFFFFF"
        // becomes 1.
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    // The negative range reaches one further: "-2147483648" passes, "2147483648" does not.
    const std::uint64_t magnitudeLimit =
        negative ? std::uint64_t{1} << 31 : std::numeric_limits<std::int32_t>::max();
    const auto magnitude = digitsValue(text, 10, magnitudeLimit);
    if (!magnitude)
        return std::nullopt;
    // Negated in 64 bits, since 2147483648 does not fit a positive int32.
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t StrToInt(std::string_view text) {
    if (const auto value = parseInt32(text))
        return *value;
    throw GameError("'" + ansiToUtf8(text) + "' は数値ではありません");
}
