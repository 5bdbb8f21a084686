/*
 * Answers for the window system from the toolkit's own settings, fonts and style, and leaves empty
 * the steps that need nothing beyond the toolkit.
 */
#include "window/plain/PlainWindowSystem.h"

#include "window/plain/PlainPlacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleHints>
#include <QWidget>

RepeatTiming PlainWindowSystem::keyRepeat() const {
    RepeatTiming timing = kDefaultRepeat;
    const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    // The rate counts repeats a second: 25 gives 1000 / 25 = 40 ms. At 0 the default interval
    // stays, and the delay is the default's either way.
    if (rate > 0)
        timing.intervalMs = 1000 / rate;
    return timing;
}

void PlainWindowSystem::placeFrame(QWidget& window, QPoint frameTopLeft) const {
    // The placement makes itself a child of the window, which deletes it, so no pointer is kept
    // here.
    new PlainPlacement(window, frameTopLeft);
}

int PlainWindowSystem::captionWidth(const QString& caption, const QStyle& style) const {
    QFont font = QApplication::font();
    font.setBold(true);
    const int bar = style.pixelMetric(QStyle::PM_TitleBarHeight);
    // A bar 24 pixels high adds 96 to the caption's width.
    return QFontMetrics(font).horizontalAdvance(caption) + 4 * bar;
}

void PlainWindowSystem::markModal(QWindow&) const {}

void PlainWindowSystem::undoEnlarge(QWindow&, Qt::WindowStates) const {}

void PlainWindowSystem::undoMinimise(QWindow&) const {}

void PlainWindowSystem::noteActivity() const {}

int PlainWindowSystem::endProgram(int exitCode) const {
    return exitCode;
}

// The toolkit answers the launcher by itself where its platform knows how.
void PlainWindowSystem::carryStartupId(QWidget&, const std::string&) const {}

std::string PlainWindowSystem::displayName() const {
    return {};
}
