#pragma once
// Boxes kept over the game's window that open nothing: each runs the hook the game gave it before
// it opens, as the toolkit's boxes do, then leaves its text with the scripted world's boxes.
#include "platform/scripted/ScriptedServices.h"
#include "window/WindowBoxes.h"

class RecordedBoxes : public WindowBoxes {
public:
    RecordedBoxes(ScriptedMessages& messages, ScriptedErrors& errors)
        : m_messages(messages), m_errors(errors) {}

    void setOwner(QWidget* window) override { owner = window; }
    void show(const std::string& text) override {
        opening();
        m_messages.show(text);
    }
    void waitWithoutInput(int milliseconds) override {
        opening();
        m_messages.waitWithoutInput(milliseconds);
    }
    void showError(const std::string& text) override {
        opening();
        m_errors.showError(text);
    }

    // The window the game keeps its boxes over.
    QWidget* owner = nullptr;

private:
    void opening() {
        if (beforeOpen)
            beforeOpen();
    }

    ScriptedMessages& m_messages;
    ScriptedErrors& m_errors;
};
