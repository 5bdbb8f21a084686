/*
 * Turns the printed form of a string or a boolean back into its value, or into nothing when the
 * text breaks the form. The string parser walks the text once, copying plain bytes and handing
 * what follows a backslash to the escape reader, which consumes it from the same view. A failure
 * at any depth discards the partial value.
 */
#include "sound/alert/GVariantText.h"

#include <charconv>
#include <cstdint>

namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For example, U+00E9 gives 0xC3 here and 0xA9 on the next line.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point of exactly `digits` hex digits at the front of `text`, which it then skips.
std::optional<char32_t> takeHex(std::string_view& text, std::size_t digits) {
    std::uint32_t value = 0;
    if (text.size() < digits)
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + digits, value, 16);
    // The end check refuses a run cut short by a non-hex character, such as "00g9". Surrogates and
    // values above 0x10FFFF have no UTF-8 form, so appendUtf8 never gets them.
    if (error != std::errc() || end != text.data() + digits || value > 0x10FFFF ||
        (value >= 0xD800 && value < 0xE000))
        return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

// The character an escape stands for, the backslash already taken; `text` then follows it.
std::optional<std::string> takeEscape(std::string_view& text) {
    if (text.empty())
        return std::nullopt;
    const char kind = text.front();
    text.remove_prefix(1);
    constexpr std::string_view controls = "a\ab\bf\fn\nr\rt\tv\v";
    // Letters sit at even places, each followed by its control character: 'n' is found at 6 and
    // yields the newline at 7. The parity test keeps a raw control character from passing as a
    // letter.
    if (const auto at = controls.find(kind); at != std::string_view::npos && at % 2 == 0)
        return std::string(1, controls[at + 1]);
    if (kind == '\\' || kind == '\'' || kind == '"')
        return std::string(1, kind);
    if (kind != 'u' && kind != 'U')
        return std::nullopt;
    const auto code = takeHex(text, kind == 'u' ? 4 : 8);
    if (!code)
        return std::nullopt;
    std::string out;
    appendUtf8(out, *code);
    return out;
}

} // namespace

std::optional<std::string> gvariantString(std::string_view text) {
    if (text.size() < 2 || (text.front() != '\'' && text.front() != '"'))
        return std::nullopt;
    const char quote = text.front();
    text.remove_prefix(1);
    std::string value;
    while (!text.empty()) {
        const char c = text.front();
        text.remove_prefix(1);
        // Only the opening kind of quote closes the string, so "it's" needs no escape; anything
        // after it, even a space, voids the result.
        if (c == quote)
            return text.empty() ? std::optional(value) : std::nullopt;
        if (c != '\\') {
            value += c;
            continue;
        }
        const auto escaped = takeEscape(text);
        if (!escaped)
            return std::nullopt;
        value += *escaped;
    }
    return std::nullopt; // no closing quote
}

std::optional<bool> gvariantBoolean(std::string_view text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}
