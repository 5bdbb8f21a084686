#pragma once
// The key repeat a Wayland compositor gives its seat's keyboard, read on a short connection of the
// game's own: the toolkit keeps what the compositor told it to itself.
#include "window/keys/KeyRepeat.h"

#include <optional>

// Nothing when there is no compositor to ask, no keyboard, or the compositor repeats no key.
std::optional<RepeatTiming> waylandRepeatTiming();
