#pragma once
// Text files of the game are in the Japanese ANSI code page; the screen wants UTF-8.
#include <string>
#include <string_view>

// Decodes code page 932 bytes for the screen; bytes that do not decode become U+FFFD, and so
// does NUL, which would cut short every text that passes through a C string on its way there.
std::string ansiToUtf8(std::string_view bytes);
