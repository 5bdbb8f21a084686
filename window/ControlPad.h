#pragma once
// A flat coloured pad with a centred caption that acts on release of the left button inside it.
// The second press of a double-click arrives as a double-click, which a pad does not count.
// It takes the keyboard focus only when the arrow keys bring it there, never from Tab or a click.
#include <QWidget>

#include <functional>

class ControlPad : public QWidget {
    Q_OBJECT
public:
    ControlPad(const QString& caption, QColor colour, std::function<void()> onClick,
               QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The toolkit's default would treat it as a second press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_caption;
    QColor m_colour;
    std::function<void()> m_onClick;
    bool m_pressed = false;
};
