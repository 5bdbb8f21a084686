#include "window/DesktopIdentity.h"

#include <QDir>
#include <QGuiApplication>

QIcon gameIcon() {
    // The resources hold the sizes a window manager draws a window's icon in (see the window's
    // build); each picture gives its own size, and each is decoded now.
    const QDir icons(QStringLiteral(":/desktop/icons"));
    QIcon icon;
    for (const QString& name : icons.entryList({GameId + QStringLiteral("-*.png")}))
        icon.addFile(icons.filePath(name));
    return icon;
}

void presentAsDesktopGame() {
    QGuiApplication::setDesktopFileName(GameId);
    QGuiApplication::setWindowIcon(gameIcon());
}
