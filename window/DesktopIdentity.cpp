#include "window/DesktopIdentity.h"

#include <QDir>
#include <QGuiApplication>

QIcon gameIcon() {
    // The resources hold every size drawn for the menu entry; each picture gives its own size.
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
