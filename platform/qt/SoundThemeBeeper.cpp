#include "SoundThemeBeeper.h"
#include "DesktopIdentity.h"

#include <QApplication>
#include <canberra.h>

SoundThemeBeeper::SoundThemeBeeper() {
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return;
    }
    // The sound server is reached now rather than at the first crash, which then only starts the
    // sound; the mixer names the sound after the game.
    const QByteArray id = GameId.toUtf8();
    ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "PIKO!とことこ号",
                            CA_PROP_APPLICATION_ID, id.constData(), CA_PROP_APPLICATION_ICON_NAME,
                            id.constData(), nullptr);
    if (ca_context_open(m_context) != CA_SUCCESS) {
        ca_context_destroy(m_context);
        m_context = nullptr;
    }
}

SoundThemeBeeper::~SoundThemeBeeper() {
    if (m_context)
        ca_context_destroy(m_context);
}

void SoundThemeBeeper::beep() {
    if (m_context && ca_context_play(m_context, 0, CA_PROP_EVENT_ID, "bell",
                                     CA_PROP_EVENT_DESCRIPTION, "crash", nullptr) == CA_SUCCESS)
        return;
    QApplication::beep();
}
