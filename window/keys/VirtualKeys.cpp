/*
 * Finds the code by a fixed order of tests: the table of named keys, then digits, letters and
 * function keys, with 0 for the rest.
 */
#include "window/keys/VirtualKeys.h"

#include <array>
#include <utility>

namespace {

// The toolkit reports Shift with Tab as Backtab, so both give 9.
constexpr std::array<std::pair<int, int>, 21> kNamedKeys{{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},    {Qt::Key_Backtab, 9},  {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16}, {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
    {Qt::Key_Escape, 27},   {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33},  {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},      {Qt::Key_Home, 36},  {Qt::Key_Left, 37},    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},    {Qt::Key_Down, 40},  {Qt::Key_Insert, 45},  {Qt::Key_Delete, 46},
    {Qt::Key_Clear, 12},
}};

constexpr int kNumpad0 = 96;
constexpr int kF1 = 112;

} // namespace

int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    for (const auto& [key, code] : kNamedKeys)
        if (key == qtKey)
            return code;
    // Both rows report the same digit keys; with the keypad flag 2 gives 96 + 2 = 98, without it
    // 50.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return modifiers.testFlag(Qt::KeypadModifier) ? kNumpad0 + (qtKey - Qt::Key_0) : qtKey;
    // Letters share their codes with the toolkit's: the capital's character code.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    // F5 gives 112 + 4 = 116; F13 falls through to 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return kF1 + (qtKey - Qt::Key_F1);
    return 0;
}
