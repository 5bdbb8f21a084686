#pragma once
// One entry of the menu bar: a heading or a command with an independent check mark.
#include <string>

struct TMenuItem {
    std::string Caption; // UTF-8
    bool Checked = false;
};
