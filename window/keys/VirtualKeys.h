#pragma once
// The platform's virtual-key code of a key the toolkit reports, for the window's key handler.
// Keys of the numeric pad keep their own codes (pad 2 is 98, not the digit 2); the state of Shift,
// Ctrl and Alt plays no part. Keys without a code of their own give 0, which no handler uses.
#include <Qt>

int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
