#include "sound/alert/GSettingsSound.h"

#include "sound/alert/AlertLibraries.h"

#include <memory>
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

} // namespace

SoundSettingValues readGSoundSettings() {
    // Without GIO there are no GSettings to read: the other sources or the defaults decide.
    try {
        gioLibrary();
    } catch (const RunTimeLibraryError&) {
        return {};
    }
    const Schema schema = soundSchema();
    if (!schema)
        return {};
    const Settings settings(gioLibrary().g_settings_new_full(schema.get(), nullptr, nullptr));
    return {themeName(settings.get(), schema.get()), eventSounds(settings.get(), schema.get())};
}
