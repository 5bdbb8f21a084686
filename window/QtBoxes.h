#pragma once
// The game's message box and error box, and the box that reports a failed start-up.
#include "window/WindowBoxes.h"

#include <QIcon>
#include <QString>

// The game's boxes over its window: the message box, and the error box with the stop icon.
class QtBoxes : public WindowBoxes {
public:
    explicit QtBoxes(QString applicationTitle);
    void show(const std::string& text) override;
    void waitWithoutInput(int milliseconds) override;
    void showError(const std::string& text) override;
    void setOwner(QWidget* window) override;

private:
    void open(const std::string& text, const QIcon& icon);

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
