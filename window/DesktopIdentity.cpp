#include "window/DesktopIdentity.h"

#include <QGuiApplication>

QIcon gameIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/desktop/icons/%1-%2.png").arg(GameId).arg(size),
                     QSize(size, size));
    return icon;
}

void presentAsDesktopGame() {
    QGuiApplication::setDesktopFileName(GameId);
    QGuiApplication::setWindowIcon(gameIcon());
}
