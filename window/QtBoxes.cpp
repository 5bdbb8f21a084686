/*
 * Opens each box as a BoxDialog that runs until it is closed; the game's own boxes first call
 * beforeOpen and belong to the owner window, while the start-up box has neither.
 */
#include "window/QtBoxes.h"

#include "window/BoxDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QStyle>
#include <QTimer>

namespace {

QIcon stopIcon() {
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
}

} // namespace

QtBoxes::QtBoxes(QString applicationTitle) : m_title(std::move(applicationTitle)) {}

void QtBoxes::setOwner(QWidget* window) {
    m_owner = window;
}

void QtBoxes::show(const std::string& text) {
    open(text, {});
}

void QtBoxes::showError(const std::string& text) {
    open(text, stopIcon());
}

void QtBoxes::waitWithoutInput(int milliseconds) {
    // The window first shows what the handler has done so far, as before a box.
    if (beforeOpen)
        beforeOpen();
    // The local loop keeps timers and repaints going while the caller waits. Keys and clicks are
    // held back, not dropped, and arrive once an ordinary loop runs again.
    QEventLoop wait;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtBoxes::open(const std::string& text, const QIcon& icon) {
    if (beforeOpen)
        beforeOpen();
    BoxDialog(m_title, QString::fromStdString(text), icon, m_owner).run();
}

QString startupErrorText(const QString& fileName, const std::string& detail) {
    // The one-argument overload supplies the second line, so an empty detail still gives the
    // file's name followed by the fallback words.
    return fileName + QStringLiteral(" を開けません。\n") + startupErrorText(detail);
}

QString startupErrorText(const std::string& detail) {
    return detail.empty() ? QStringLiteral("原因不明のエラー") : QString::fromStdString(detail);
}

void showStartupError(const QString& text) {
    BoxDialog(QStringLiteral("アプリケーション エラー"), text, stopIcon()).run();
}
