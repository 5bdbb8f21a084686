#pragma once
// The main window Form1: the menu bar over the fixed 242 x 193 client area, the scene with the
// control panel over it. It wires the player's input to the form's handlers, shows what they
// changed after every event, and decides where the keyboard focus goes.
#include "FormMenus.h"

#include <QMainWindow>

class ControlPanel;
class SceneCanvas;
class TForm1;

class FormWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit FormWindow(TForm1& form);

    // Brings the widgets up to the form: captions, check marks, the panel, and a repaint to come.
    void showLatest();
    // The same, painted at once, for a box that opens in the middle of a handler.
    void showLatestNow();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPanel(bool visible);
    void enterMenuBar();

    TForm1& m_form;
    SceneCanvas* m_canvas;
    ControlPanel* m_panel;
    FormMenus m_menus;
};
