#include "sound/alert/SoundThemeBeeper.h"

#include <canberra.h>

#include <new>

namespace {

// The context with the game's names; it connects to the sound server at its first sound. Making
// it only allocates, so its one failure is a lack of memory.
ca_context* createContext(const SoundThemeBeeper::Names& names) {
    ca_context* context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS)
        throw std::bad_alloc();
    // The mixer names the sound after the game.
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, names.application.c_str(),
                            CA_PROP_APPLICATION_ID, names.id.c_str(), CA_PROP_APPLICATION_ICON_NAME,
                            names.id.c_str(), nullptr);
    return context;
}

} // namespace

void SoundThemeBeeper::ContextDeleter::operator()(ca_context* context) const {
    ca_context_destroy(context);
}

SoundThemeBeeper::SoundThemeBeeper(const Names& names, std::string x11Display,
                                   std::function<void()> displayBell)
    : m_settings(std::move(x11Display)), m_displayBell(std::move(displayBell)),
      m_context(createContext(names)) {}

void SoundThemeBeeper::beep() {
    if (!m_thread.request())
        m_displayBell();
}

void SoundThemeBeeper::play() {
    const DesktopSound sound = m_settings.read();
    const int result =
        ca_context_play(m_context.get(), 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
                        "crash", CA_PROP_CANBERRA_XDG_THEME_NAME, sound.themeName.c_str(),
                        CA_PROP_CANBERRA_ENABLE, sound.eventSounds ? "1" : "0", nullptr);
    // A player who turned event sounds off expects silence, not the display's bell instead.
    if (result != CA_SUCCESS && result != CA_ERROR_DISABLED)
        m_displayBell();
}
