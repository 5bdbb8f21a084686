#pragma once
// The synthesizer reports through one log function for the whole process. This keeps its chatter
// off the terminal and collects the errors it raises on the calling thread while a capture lives,
// so that a failed open can give the synthesizer's own words. Errors with no capture alive, such
// as those of the audio thread during play, are dropped: play does not report failures.
#include <string>

class FluidErrorCapture {
public:
    FluidErrorCapture();
    ~FluidErrorCapture();
    FluidErrorCapture(const FluidErrorCapture&) = delete;
    FluidErrorCapture& operator=(const FluidErrorCapture&) = delete;

    // The errors so far, one a line, oldest first; empty when there were none.
    const std::string& text() const { return m_text; }

private:
    static void record(int level, const char* message, void* data);

    std::string m_text;
    FluidErrorCapture* m_outer;
};
