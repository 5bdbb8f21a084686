/*
 * Keeps a text file as lines without their breaks, plus a flag for a break at the very end.
 * Loading splits on CR, LF or CR LF; saving joins with CR LF, so mixed breaks come out uniform.
 */
#include "platform/TStrings.h"

#include "platform/FileBytes.h"

namespace {

constexpr std::string_view kBreak = "\r\n";

bool isBreak(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

TStrings::TStrings(int emptyLines) : m_lines(static_cast<std::size_t>(emptyLines)) {}

std::string TStrings::line(int index) const {
    if (index < 0 || index >= count())
        return {};
    return m_lines[static_cast<std::size_t>(index)];
}

void TStrings::replace(int index, std::string text) {
    // Unlike line(), which gives an empty string, an index out of range throws here; a negative
    // one becomes a huge size_t.
    m_lines.at(static_cast<std::size_t>(index)) = std::move(text);
}

void TStrings::setText(std::string_view bytes) {
    m_lines.clear();
    // A final break adds no empty line: "a\n" is one line plus this flag, and text() gives
    // "a\r\n".
    m_finalBreak = !bytes.empty() && isBreak(bytes.back());
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = start;
        while (end < bytes.size() && !isBreak(bytes[end]))
            ++end;
        m_lines.emplace_back(bytes.substr(start, end - start));
        // A CR LF pair is one break; any other CR or LF is a break on its own.
        const bool pair = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
        start = end + (pair ? 2 : 1);
    }
}

std::string TStrings::text() const {
    std::string bytes;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            bytes += kBreak;
        bytes += m_lines[i];
    }
    if (m_finalBreak)
        bytes += kBreak;
    return bytes;
}

void TStrings::loadFromFile(const std::string& path) {
    setText(readFileBytes(path));
}

void TStrings::saveToFile(const std::string& path) const {
    replaceFileBytes(path, text());
}
