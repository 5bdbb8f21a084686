#pragma once
// An error raised inside an event handler. The handler boundary shows its text in the error box
// (followed by ".") and abandons the rest of that handler; the program goes on.
#include <stdexcept>
#include <string>

class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
