#pragma once
// The one kind of box the game shows: a caption, an optional icon, the text in the system's
// message font wrapped at half the screen width, and one "OK" button that Enter, keypad Enter, Esc
// and Space press. It is modal and centred on the screen; the event loop it runs keeps delivering
// timer ticks. A box with an owner is transient for it, so that the desktop keeps it over the
// game.
#include <QDialog>
#include <QIcon>

class BoxDialog : public QDialog {
    Q_OBJECT
public:
    BoxDialog(const QString& caption, const QString& text, const QIcon& icon = {},
              QWidget* owner = nullptr);
    // Shows the box and returns when the player has closed it.
    void run();
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
};
