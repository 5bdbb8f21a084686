#pragma once
// Lines of text kept as the file's own bytes, so that a load and a save give back the file byte
// for byte. Line breaks are CR LF; a final break is kept only if the loaded text had one.
#include <string>
#include <string_view>
#include <vector>

class TStrings {
public:
    explicit TStrings(int emptyLines = 0);

    int count() const { return static_cast<int>(m_lines.size()); }
    // The line's bytes; a line that does not exist reads as empty.
    std::string line(int index) const;
    // Replaces the text of an existing line; the others and the breaks stay as they are.
    void replace(int index, std::string text);

    // Every lone CR and lone LF becomes CR LF; an empty text gives no lines.
    void setText(std::string_view bytes);
    std::string text() const;

    // Replaces the lines with the file's text. Fails with "ファイル <path> は開けません".
    void loadFromFile(const std::string& path);
    // Replaces the file with text(), all or nothing. Fails with "ファイル <path> を作成できません"
    // or "ストリームへの書き込みエラー"; after a failure the old file is still there, whole.
    void saveToFile(const std::string& path) const;

private:
    std::vector<std::string> m_lines;
    bool m_finalBreak = false;
};
