#pragma once
// A file's whole contents as bytes, read in one go and replaced all or nothing.
#include <string>
#include <string_view>

// The file's bytes. Fails with "ファイル <path> は開けません" when it is missing, not a regular
// file, or cannot be read.
std::string readFileBytes(const std::string& path);

// Replaces the file with the bytes: a finished copy beside it is renamed over it, so the file is
// always either the old one or the new one, whole. Fails with "ファイル <path> を作成できません"
// when the copy cannot be made or put in place, and with "ストリームへの書き込みエラー" when its
// bytes cannot all be written; the old file is left as it was.
void replaceFileBytes(const std::string& path, std::string_view bytes);
