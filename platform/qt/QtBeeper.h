#pragma once
// The default alert sound. Linux desktops have no one system sound for it; the bell of the display
// server, which the desktop turns into its own alert sound, stands for it.
#include "../services.h"

#include <QApplication>

class QtBeeper : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};
