#include "window/QtBoxes.h"

#include "window/BoxDialog.h"

#include <QApplication>
#include <QStyle>

namespace {

QIcon stopIcon() {
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
}

void runHook(const std::function<void()>& hook) {
    if (hook)
        hook();
}

} // namespace

QtMessageBox::QtMessageBox(QString applicationTitle) : m_title(std::move(applicationTitle)) {}

void QtMessageBox::setOwner(QWidget* window) {
    m_owner = window;
}

void QtMessageBox::show(const std::string& text) {
    runHook(beforeOpen);
    BoxDialog(m_title, QString::fromStdString(text), {}, m_owner).run();
}

QtErrorBox::QtErrorBox(QString applicationTitle) : m_title(std::move(applicationTitle)) {}

void QtErrorBox::setOwner(QWidget* window) {
    m_owner = window;
}

void QtErrorBox::showError(const std::string& text) {
    runHook(beforeOpen);
    BoxDialog(m_title, QString::fromStdString(text), stopIcon(), m_owner).run();
}

QString startupErrorText(const QString& fileName, const std::string& detail) {
    return fileName + QStringLiteral(" を開けません。\n") + startupErrorText(detail);
}

QString startupErrorText(const std::string& detail) {
    return detail.empty() ? QStringLiteral("原因不明のエラー") : QString::fromStdString(detail);
}

void showStartupError(const QString& text) {
    BoxDialog(QStringLiteral("アプリケーション エラー"), text, stopIcon()).run();
}
