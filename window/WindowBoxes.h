#pragma once
// The boxes the game opens over its window: the message box and the error box. The toolkit's are
// QtBoxes; a test or the benchmark may keep its own over the window instead.
#include "platform/services.h"

#include <functional>

class QWidget;

class WindowBoxes : public MessageBoxService, public ErrorBoxService {
public:
    // The game's window, which the boxes are kept over; it is built after them.
    virtual void setOwner(QWidget* window) = 0;
    // Runs before a box opens: the box comes in the middle of a handler, and the window behind
    // it should show what the handler has done so far.
    std::function<void()> beforeOpen;
};
