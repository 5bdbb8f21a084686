#include "sound/alert/GSettingsSound.h"

#include "sound/alert/AlertLibraries.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace {

constexpr const char* kSoundSchema = "org.gnome.desktop.sound";

struct SchemaUnref {
    void operator()(GSettingsSchema* schema) const { gioLibrary().g_settings_schema_unref(schema); }
};
struct ObjectUnref {
    void operator()(GSettings* settings) const { gioLibrary().g_object_unref(settings); }
};
using Schema = std::unique_ptr<GSettingsSchema, SchemaUnref>;
using Settings = std::unique_ptr<GSettings, ObjectUnref>;

// Asking for a schema that is not installed would abort the program; looking it up does not.
Schema soundSchema() {
    GSettingsSchemaSource* source = gioLibrary().g_settings_schema_source_get_default();
    return Schema(source ? gioLibrary().g_settings_schema_source_lookup(source, kSoundSchema, TRUE)
                         : nullptr);
}

bool holds(GSettingsSchema* schema, const char* key, const GVariantType* type) {
    if (!gioLibrary().g_settings_schema_has_key(schema, key))
        return false;
    GSettingsSchemaKey* found = gioLibrary().g_settings_schema_get_key(schema, key);
    const bool typed = gioLibrary().g_variant_type_equal(
        gioLibrary().g_settings_schema_key_get_value_type(found), type);
    gioLibrary().g_settings_schema_key_unref(found);
    return typed;
}

std::optional<std::string> themeName(GSettings* settings, GSettingsSchema* schema) {
    if (!holds(schema, "theme-name", G_VARIANT_TYPE_STRING))
        return std::nullopt;
    gchar* name = gioLibrary().g_settings_get_string(settings, "theme-name");
    std::string copy = name;
    gioLibrary().g_free(name);
    return copy;
}

std::optional<bool> eventSounds(GSettings* settings, GSettingsSchema* schema) {
    if (!holds(schema, "event-sounds", G_VARIANT_TYPE_BOOLEAN))
        return std::nullopt;
    return gioLibrary().g_settings_get_boolean(settings, "event-sounds") != FALSE;
}

// GSettings and its back end attach their sources (the back end's watch on its file or its bus,
// the settings' own notices) to the calling thread's default context. With none of the reader's
// own, that is the process's global one, which the toolkit's event loop runs on the window's
// thread: the first read would set the back end up there, and the window's thread, opening the
// crash box just then, would wait on the context for the back end's work. The reader's own context
// keeps all of it on the reader's thread; it is run there before each read, so that a change the
// back end has been told of since the last crash applies. It lives as long as the process, as the
// back end does. A context serves one thread at a time: a second thread that pushed it while the
// first still held it would get none at all and read on the global context after all, so the
// readers take turns (at a crash both the sound's thread and the rumble's read).
class OwnContext {
public:
    OwnContext() : m_context(context()) {
        gioLibrary().g_main_context_push_thread_default(m_context);
        while (gioLibrary().g_main_context_iteration(m_context, FALSE)) {
        }
    }
    ~OwnContext() { gioLibrary().g_main_context_pop_thread_default(m_context); }
    OwnContext(const OwnContext&) = delete;
    OwnContext& operator=(const OwnContext&) = delete;

private:
    static GMainContext* context() {
        static GMainContext* const own = gioLibrary().g_main_context_new();
        return own;
    }

    GMainContext* m_context;
};

} // namespace

SoundSettingValues readGSoundSettings() {
    // Without GIO there are no GSettings to read: the other sources or the defaults decide.
    try {
        gioLibrary();
    } catch (const RunTimeLibraryError&) {
        return {};
    }
    static std::mutex turns;
    const std::lock_guard turn(turns);
    const OwnContext own;
    const Schema schema = soundSchema();
    if (!schema)
        return {};
    const Settings settings(gioLibrary().g_settings_new_full(schema.get(), nullptr, nullptr));
    return {themeName(settings.get(), schema.get()), eventSounds(settings.get(), schema.get())};
}
