#pragma once
// Closes the program's window on the form's request. The form is made before its window, so the
// window is handed over once it exists.
#include "platform/services.h"

#include <QPointer>
#include <QWidget>

class WindowCloser : public WindowHost {
public:
    void setWindow(QWidget* window) { m_window = window; }
    void close() override {
        if (m_window)
            m_window->close();
    }

private:
    QPointer<QWidget> m_window;
};
