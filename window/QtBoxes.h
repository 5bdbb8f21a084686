#pragma once
// The game's message box and error box, and the box that reports a failed start-up.
#include "platform/services.h"

#include <QString>

#include <functional>

class QWidget;

class QtMessageBox : public MessageBoxService {
public:
    explicit QtMessageBox(QString applicationTitle);
    void show(const std::string& text) override;
    // The game's window, which the box is kept over; it is built after the boxes.
    void setOwner(QWidget* window);
    // Runs before the box opens: the box comes in the middle of a handler, and the window behind
    // it should show what the handler has done so far.
    std::function<void()> beforeOpen;

private:
    QString m_title;
    QWidget* m_owner = nullptr;
};

class QtErrorBox : public ErrorBoxService {
public:
    explicit QtErrorBox(QString applicationTitle);
    void showError(const std::string& text) override;
    void setOwner(QWidget* window);
    std::function<void()> beforeOpen;

private:
    QString m_title;
    QWidget* m_owner = nullptr;
};

// The text of the start-up error: which file could not be opened, and the synthesizer's own words
// on the next line, or "原因不明のエラー" when it gave none.
QString startupErrorText(const QString& fileName, const std::string& detail);
// The text of any other failure on the way to the window: the error's own words, or
// "原因不明のエラー".
QString startupErrorText(const std::string& detail);
// The box titled "アプリケーション エラー" with the stop icon; returns when it is closed. There is
// no game window yet for it to belong to.
void showStartupError(const QString& text);
