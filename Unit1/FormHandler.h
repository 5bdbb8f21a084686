#pragma once
// A control's or a command's action: one of the form's handlers, run through its event boundary.
#include "Unit1/TForm1.h"

#include <functional>

inline std::function<void()> formHandler(TForm1& form, void (TForm1::*handler)()) {
    return [&form, handler] { form.handle([&form, handler] { (form.*handler)(); }); };
}
