#include "window/DesktopIdentity.h"

#include <QGuiApplication>

QIcon gameIcon() {
    // The resources hold the sizes a window manager draws a window's icon in (see the window's
    // build); each picture gives its own size, and each is decoded now. They are named by their
    // sizes rather than found by a wildcard over the folder, which would compile a regular
    // expression and list the resources while the first frame waits.
    QIcon icon;
    for (const int size : {PIKO_ICON_SIZES})
        icon.addFile(QStringLiteral(":/desktop/icons/%1-%2.png").arg(GameId).arg(size));
    return icon;
}

void presentAsDesktopGame() {
    QGuiApplication::setDesktopFileName(GameId);
    QGuiApplication::setWindowIcon(gameIcon());
}
