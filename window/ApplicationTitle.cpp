/*
 * Derives the caption from the path; without a dot, left(-1) keeps the whole name.
 */
#include "window/ApplicationTitle.h"

#include <QFileInfo>

QString applicationTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName();
    const QString stem = name.left(name.indexOf(u'.'));
    return stem.left(1) + stem.mid(1).toLower();
}
