#pragma once
// The text of the game's error that an action raised, or "" when it raised none.
#include "platform/GameError.h"

#include <functional>
#include <string>

inline std::string errorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const GameError& error) {
        return error.what();
    }
    return "";
}
