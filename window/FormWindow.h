#pragma once
// The main window Form1: the menu bar over the fixed 242 x 193 client area, the scene with the
// control panel over it. It wires the player's input to the form's handlers, shows what they
// changed after every event, and decides where the keyboard focus goes.
#include "window/FormMenus.h"
#include "window/keys/HeldKeys.h"

#include <QMainWindow>

class ControlPanel;
class SceneCanvas;
class TForm1;

class FormWindow : public QMainWindow {
    Q_OBJECT
public:
    // The scheduler and the desktop's timing make the repeats of a held Shift.
    FormWindow(TForm1& form, Scheduler& scheduler, RepeatTiming shiftRepeat);

    // Brings the widgets up to the form: captions, check marks, the panel, and a repaint to come.
    void showLatest();
    // A box opens in the middle of a handler: the window shows what the handler has done so far,
    // painted at once, and a held Shift stops repeating.
    void beforeBox();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showPanel(bool visible);
    void enterMenuBar();
    void repeatShift();

    TForm1& m_form;
    SceneCanvas* m_canvas;
    ControlPanel* m_panel;
    FormMenus m_menus;
    HeldKeys m_heldKeys;
};
