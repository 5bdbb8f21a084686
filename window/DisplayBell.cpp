/*
 * Queues the beep for the application object's thread and returns without waiting.
 */
#include "window/DisplayBell.h"

#include <QApplication>

void ringDisplayBell() {
    QMetaObject::invokeMethod(
        qApp, [] { QApplication::beep(); }, Qt::QueuedConnection);
}
