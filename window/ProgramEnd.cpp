/*
 * On Wayland flushes the stdio streams and ends the process, because _exit leaves them unwritten;
 * elsewhere returns the code.
 */
#include "window/ProgramEnd.h"

#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

int programEnd(int exitCode) {
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return exitCode;
    std::fflush(nullptr);
    _exit(exitCode);
}
