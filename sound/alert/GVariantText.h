#pragma once
// Values in GVariant's text form, as the desktop's `gsettings` tool prints them.
#include <optional>
#include <string>
#include <string_view>

// A string in single or double quotes, with backslash escapes (\n, \u00e9, \\, \' ...); empty
// where the text is anything else or more than one value.
std::optional<std::string> gvariantString(std::string_view text);

// `true` or `false`; empty otherwise.
std::optional<bool> gvariantBoolean(std::string_view text);
