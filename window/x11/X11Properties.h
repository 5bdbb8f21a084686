#pragma once
// The two ways the window speaks with the X window manager: a property of 32-bit items read from a
// window, and a client message sent to the manager through the root window.
#include <array>
#include <optional>
#include <vector>

typedef struct _XDisplay Display;
typedef unsigned long XID;

// Every item of the window's property `name` of type `type` (an atom's name, "CARDINAL" or "ATOM"),
// or nothing when the window has no such property.
std::optional<std::vector<long>> longsProperty(Display* display, XID window, const char* name,
                                               const char* type);

// A message of type `type` about the window, for the window manager.
void messageWindowManager(Display* display, XID window, const char* type,
                          const std::array<long, 5>& data = {});
