/*
 * On Wayland flushes stdio itself, since _exit does not, then ends the process; elsewhere returns
 * the code.
 */
#include "window/ToolkitTeardown.h"

#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

int skipWaylandTeardown(int exitCode) {
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return exitCode;
    std::fflush(nullptr);
    _exit(exitCode);
}
