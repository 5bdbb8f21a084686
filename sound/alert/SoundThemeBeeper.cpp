#include "sound/alert/SoundThemeBeeper.h"

#include "sound/alert/AlertLibraries.h"

namespace {

// The context with the game's names, or null where it cannot be made (only for a lack of memory);
// it connects to the sound server at its first sound.
ca_context* createContext(const CanberraLibrary& canberra, const SoundThemeBeeper::Names& names) {
    ca_context* context = nullptr;
    if (canberra.ca_context_create(&context) != CA_SUCCESS)
        return nullptr;
    // The mixer names the sound after the game.
    canberra.ca_context_change_props(context, CA_PROP_APPLICATION_NAME, names.application.c_str(),
                                     CA_PROP_APPLICATION_ID, names.id.c_str(),
                                     CA_PROP_APPLICATION_ICON_NAME, names.id.c_str(), nullptr);
    return context;
}

} // namespace

void SoundThemeBeeper::ContextDeleter::operator()(ca_context* context) const {
    canberraLibrary().ca_context_destroy(context);
}

SoundThemeBeeper::SoundThemeBeeper(const Names& names, std::string x11Display,
                                   std::function<void()> displayBell)
    : m_names(names), m_settings(std::move(x11Display)), m_displayBell(std::move(displayBell)) {}

void SoundThemeBeeper::beep() {
    if (!m_thread.request())
        m_displayBell();
}

ca_context* SoundThemeBeeper::context() {
    if (!m_context) {
        try {
            m_context.reset(createContext(canberraLibrary(), m_names));
        } catch (const RunTimeLibraryError&) {
        }
    }
    return m_context.get();
}

void SoundThemeBeeper::play() {
    // Without libcanberra, or without its context, the display's bell is the crash sound.
    ca_context* played = context();
    if (!played) {
        m_displayBell();
        return;
    }
    const DesktopSound sound = m_settings.read();
    const int result = canberraLibrary().ca_context_play(
        played, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "crash",
        CA_PROP_CANBERRA_XDG_THEME_NAME, sound.themeName.c_str(), CA_PROP_CANBERRA_ENABLE,
        sound.eventSounds ? "1" : "0", nullptr);
    // A player who turned event sounds off expects silence, not the display's bell instead.
    if (result != CA_SUCCESS && result != CA_ERROR_DISABLED)
        m_displayBell();
}
