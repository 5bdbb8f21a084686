#include "sound/alert/DesktopSoundReader.h"

#include "sound/alert/GSettingsSound.h"

#include <X11/Xlib.h>

#include <climits>
#include <memory>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The settings manager's blob: the `_XSETTINGS_SETTINGS` property of the window that owns the
// screen's `_XSETTINGS_S<screen>` selection; empty where no manager runs.
XSettings readXSettings(Display* display) {
    const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
    const Window owner =
        XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False));
    if (owner == None)
        return {};
    const Atom property = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The manager may go away between the two calls: then this fails and the toolkit's error
    // handler, which serves every connection of the process, keeps quiet.
    if (XGetWindowProperty(display, owner, property, 0, LONG_MAX, False, property, &type, &format,
                           &count, &after, &data) != Success)
        return {};
    std::unique_ptr<unsigned char, int (*)(void*)> held(data, XFree);
    if (type != property || format != 8)
        return {};
    return parseXSettings({data, count});
}

SoundSettingValues readXSoundSettings(const std::string& displayName) {
    if (displayName.empty())
        return {};
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(displayName.c_str()));
    if (!display)
        return {};
    return soundSettingsOf(readXSettings(display.get()));
}

} // namespace

DesktopSoundReader::DesktopSoundReader(std::string x11Display)
    : m_x11Display(std::move(x11Display)) {}

DesktopSound DesktopSoundReader::read() const {
    const SoundSettingValues xsettings = readXSoundSettings(m_x11Display);
    return chooseDesktopSound(xsettings,
                              settlesBoth(xsettings) ? SoundSettingValues{} : readGSoundSettings());
}
