#pragma once
// What the form and the window that shows it need of each other once both exist: after every
// event the window shows what the handler changed, the form's request to close closes the window,
// and the boxes open over the window, which first shows what the handler has done so far.
class FormWindow;
class WindowBoxes;
class TForm1;
class WindowCloser;

void connectFormToWindow(TForm1& form, FormWindow& window, WindowCloser& closer);
void keepBoxesOver(WindowBoxes& boxes, FormWindow& window);
