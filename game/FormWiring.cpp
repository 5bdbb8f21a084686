/*
 * Joins the form, the boxes and the window through callbacks and pointers that do not own the
 * window, so it must outlive their use.
 */
#include "game/FormWiring.h"

#include "Unit1/TForm1.h"
#include "window/FormWindow.h"
#include "window/WindowBoxes.h"
#include "window/WindowCloser.h"

void connectFormToWindow(TForm1& form, FormWindow& window, WindowCloser& closer) {
    form.afterEvent = [&window] { window.showLatest(); };
    closer.setWindow(&window);
}

void keepBoxesOver(WindowBoxes& boxes, FormWindow& window) {
    boxes.setOwner(&window);
    boxes.beforeOpen = [&window] { window.beforeBox(); };
}
