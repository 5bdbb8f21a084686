/*
 * Sends the library's errors, through a callback installed once, to the innermost capture on the
 * thread that raises them. Captures nest by each restoring its predecessor, so they must end in
 * reverse order on their own thread.
 */
#include "sound/tune/FluidErrorCapture.h"

#include "sound/tune/FluidLibrary.h"

#include <mutex>

namespace {

thread_local FluidErrorCapture* t_capture = nullptr;

void installLogFunction(fluid_log_function_t recordError) {
    static std::once_flag once;
    std::call_once(once, [recordError] {
        const FluidLibrary& fluid = fluidLibrary();
        fluid.fluid_set_log_function(FLUID_PANIC, recordError, nullptr);
        fluid.fluid_set_log_function(FLUID_ERR, recordError, nullptr);
        for (const int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid.fluid_set_log_function(level, nullptr, nullptr);
    });
}

} // namespace

FluidErrorCapture::FluidErrorCapture() : m_outer(t_capture) {
    // Opening the library may throw, and then no destructor runs, so t_capture is set only
    // afterwards.
    installLogFunction(&FluidErrorCapture::record);
    t_capture = this;
}

FluidErrorCapture::~FluidErrorCapture() {
    t_capture = m_outer;
}

void FluidErrorCapture::record(int, const char* message, void*) {
    FluidErrorCapture* capture = t_capture;
    if (!capture || !message || !*message)
        return;
    if (!capture->m_text.empty())
        capture->m_text += '\n';
    capture->m_text += message;
}
