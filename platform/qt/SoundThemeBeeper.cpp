/*
 * Plays the "bell" event through libcanberra, with the toolkit's beep as the fallback. The
 * constructor starts openContext() on another thread, context() moves its result into m_context
 * once it is ready, and the destructor destroys it.
 */
#include "SoundThemeBeeper.h"
#include "DesktopIdentity.h"

#include <QApplication>
#include <canberra.h>

namespace {

// The context with the game's names, connected to the sound server; null where that fails.
ca_context* openContext() {
    ca_context* context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS)
        return nullptr;
    // The mixer names the sound after the game.
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, GameName, CA_PROP_APPLICATION_ID,
                            GameIdText, CA_PROP_APPLICATION_ICON_NAME, GameIdText, nullptr);
    if (ca_context_open(context) != CA_SUCCESS) {
        ca_context_destroy(context);
        return nullptr;
    }
    return context;
}

} // namespace

SoundThemeBeeper::SoundThemeBeeper() : m_opening(std::async(std::launch::async, openContext)) {}

SoundThemeBeeper::~SoundThemeBeeper() {
    // Waits for an opening still under way, since its context would otherwise never be destroyed.
    if (m_opening.valid())
        m_context = m_opening.get();
    if (m_context)
        ca_context_destroy(m_context);
}

ca_context* SoundThemeBeeper::context() {
    // The zero wait only asks whether the opening has ended, so a beep does not block on it. get()
    // leaves the future invalid, so the result is taken once.
    if (m_opening.valid() &&
        m_opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        m_context = m_opening.get();
    return m_context;
}

void SoundThemeBeeper::beep() {
    ca_context* const sound = context();
    if (sound && ca_context_play(sound, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
                                 "crash", nullptr) == CA_SUCCESS)
        return;
    QApplication::beep();
}
