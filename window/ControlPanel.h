#pragma once
// The on-screen control panel Panel3 with its two pads and four push buttons. It also keeps the
// keys of its controls to the platform's rules: the arrow keys walk all six controls in tab order,
// wrapping; Enter and Space press a focused push button and do nothing on a pad; Tab walks the four
// push buttons; every other key does nothing, and no key gets past the panel to the window.
#include <QWidget>

#include <array>

class TForm1;

class ControlPanel : public QWidget {
    Q_OBJECT
public:
    ControlPanel(TForm1& form, QWidget* parent = nullptr);

    // Gives the focus to Button1, the first control that Tab reaches.
    void focusFirstButton();
    // Whether one of the six controls has the window's keyboard focus.
    bool holdsFocus() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stepFocus(QWidget* from, int step);

    std::array<QWidget*, 6> m_tabOrder{}; // Panel1, Panel2, Button1 ... Button4
};
