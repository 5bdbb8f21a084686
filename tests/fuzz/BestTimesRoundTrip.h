#pragma once
// One best-times file through everything the game does with it: load, the four captions'
// texts, the conversion of each line, one line replaced, save, load again. Shared by the fuzz
// target and the test that replays what the fuzzer kept.
#include "platform/AnsiText.h"
#include "platform/GameError.h"
#include "platform/StrToInt.h"
#include "platform/TStrings.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace bestTimesRoundTrip {

inline bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80       ? 1
                                   : lead >> 5 == 6  ? 2
                                   : lead >> 4 == 14 ? 3
                                   : lead >> 3 == 30 ? 4
                                                     : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// The plain reading of what a line store should hold: every CR LF, lone CR and lone LF is one
// break, written as CR LF.
inline std::string withCrLfBreaks(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue; // the LF that follows writes the break
        out +=
            bytes[i] == '\r' || bytes[i] == '\n' ? std::string("\r\n") : std::string(1, bytes[i]);
    }
    return out;
}

inline std::string readRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string conversionFault(const std::string& line) {
    const auto value = parseInt32(line);
    try {
        if (StrToInt(line) != value)
            return "StrToInt and parseInt32 disagree";
    } catch (const GameError& error) {
        if (value)
            return "StrToInt failed on a number";
        if (std::string(error.what()) != "'" + ansiToUtf8(line) + "' は数値ではありません")
            return "the conversion error does not quote the line";
    }
    return "";
}

} // namespace bestTimesRoundTrip

// What went wrong with the bytes, or "" when they went through whole. Works in the given folder.
inline std::string bestTimesRoundTripFault(std::string_view file, const std::string& folder) {
    using namespace bestTimesRoundTrip;
    const std::string original = folder + "/piko.sav";
    const std::string saved = folder + "/saved.sav";
    std::ofstream(original, std::ios::binary | std::ios::trunc).write(file.data(), file.size());

    TStrings lines(9);
    lines.loadFromFile(original);
    if (lines.text() != withCrLfBreaks(file))
        return "the load did not keep the bytes with every break as CR LF";
    for (int i = 0; i < 4; ++i) {
        if (!isUtf8(ansiToUtf8(lines.line(i))))
            return "caption text of line " + std::to_string(i) + " is not UTF-8";
        if (auto fault = conversionFault(lines.line(i)); !fault.empty())
            return fault + " on line " + std::to_string(i);
    }
    if (lines.count() == 0) {
        lines.saveToFile(saved);
        return readRaw(saved).empty() ? "" : "no lines saved as bytes";
    }

    const TStrings before = lines;
    const int replaced = static_cast<int>(file.size() % static_cast<std::size_t>(lines.count()));
    const auto value = parseInt32(lines.line(replaced));
    const std::string time = std::to_string(value ? *value : 250);
    lines.replace(replaced, time);
    lines.saveToFile(saved);
    if (readRaw(saved) != lines.text())
        return "the saved file differs from the working copy";

    TStrings reloaded;
    reloaded.loadFromFile(saved);
    if (reloaded.count() != before.count())
        return "the reload has another number of lines";
    for (int i = 0; i < before.count(); ++i)
        if (reloaded.line(i) != (i == replaced ? time : before.line(i)))
            return "line " + std::to_string(i) + " changed on its way through the file";
    return reloaded.text() == lines.text() ? "" : "a second save would differ";
}
