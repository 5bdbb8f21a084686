#pragma once
// A small push button of the control panel, drawn by hand so that an arrow fits its 17 pixels at
// any style. Space presses it on release as usual; Enter is given to it by the panel.
#include <QAbstractButton>

class PanelButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PanelButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
