#pragma once
// A push button of the control panel.
#include <string>

struct TButton {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::string Caption; // UTF-8
    bool Bold = false;
};
