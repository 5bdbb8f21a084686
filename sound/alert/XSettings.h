#pragma once
// The X settings a desktop's settings manager publishes to every X client (the freedesktop
// XSETTINGS protocol): the property blob of the manager's window read into names and values.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <variant>

// A setting's value: a whole number or a text. Colours are left out: the game reads none.
using XSetting = std::variant<std::int32_t, std::string>;
using XSettings = std::map<std::string, XSetting>;

// The settings a `_XSETTINGS_SETTINGS` property holds, in either byte order. A blob that is cut
// short or names a type the protocol does not know gives no settings at all, since nothing after
// the fault can be trusted.
XSettings parseXSettings(std::span<const unsigned char> blob);
