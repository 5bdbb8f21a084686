#include "DesktopSoundReader.h"

// Before the toolkit's headers, whose `signals` keyword would rename a field of GIO's.
#include "GioLibrary.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>

#include <climits>
#include <memory>

namespace {

constexpr const char* kSoundSchema = "org.gnome.desktop.sound";

bool hasKeyOfType(const GioLibrary& gio, GSettingsSchema* schema, const char* name,
                  const GVariantType* type) {
    if (!gio.g_settings_schema_has_key(schema, name))
        return false;
    GSettingsSchemaKey* key = gio.g_settings_schema_get_key(schema, name);
    const bool matches =
        gio.g_variant_type_equal(gio.g_settings_schema_key_get_value_type(key), type);
    gio.g_settings_schema_key_unref(key);
    return matches;
}

// The schema and its keys' types are looked up first, since GSettings aborts the program when
// asked for a schema or a key it lacks.
SoundSettingValues readGSettings() {
    const GioLibrary* gio = gioLibrary();
    GSettingsSchemaSource* source = gio ? gio->g_settings_schema_source_get_default() : nullptr;
    GSettingsSchema* schema =
        source ? gio->g_settings_schema_source_lookup(source, kSoundSchema, TRUE) : nullptr;
    if (!schema)
        return {};
    SoundSettingValues values;
    GSettings* settings = gio->g_settings_new_full(schema, nullptr, nullptr);
    if (hasKeyOfType(*gio, schema, "theme-name", G_VARIANT_TYPE_STRING)) {
        gchar* name = gio->g_settings_get_string(settings, "theme-name");
        values.themeName = name;
        gio->g_free(name);
    }
    if (hasKeyOfType(*gio, schema, "event-sounds", G_VARIANT_TYPE_BOOLEAN))
        values.eventSounds = gio->g_settings_get_boolean(settings, "event-sounds");
    gio->g_object_unref(settings);
    gio->g_settings_schema_unref(schema);
    return values;
}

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

std::string x11DisplayName() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return {};
    return DisplayString(x11->display());
}

} // namespace

DesktopSoundReader::DesktopSoundReader() : m_x11Display(x11DisplayName()) {}

DesktopSound DesktopSoundReader::read() const {
    const SoundSettingValues xsettings = readXSoundSettings(m_x11Display);
    // GIO and its settings back end weigh 2 MB once loaded: only asked where they are needed.
    return chooseDesktopSound(xsettings,
                              settlesBoth(xsettings) ? SoundSettingValues{} : readGSettings());
}
