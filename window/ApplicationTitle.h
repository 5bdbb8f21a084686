#pragma once
// The caption of every message box and error box: the executable's file name up to its first ".",
// with every letter after the first in lower case ("PIKO.EXE" gives "Piko"). It is not the
// window's caption.
#include <QString>

QString applicationTitle(const QString& executablePath);
