#pragma once
// GIO's settings functions, opened at run time: linked as usual, GIO and its dependencies would be
// loaded and relocated at every start, for settings that only the first crash reads.
#include <gio/gio.h>

// The soname of GLib 2's GIO, as the distribution installs it.
inline constexpr const char* GioLibraryName = "libgio-2.0.so.0";

// The functions the game calls, by their own names and with their own types.
#define PIKO_GIO_FUNCTIONS(X)                                                                      \
    X(g_settings_schema_source_get_default)                                                        \
    X(g_settings_schema_source_lookup)                                                             \
    X(g_settings_schema_has_key)                                                                   \
    X(g_settings_schema_get_key)                                                                   \
    X(g_settings_schema_key_get_value_type)                                                        \
    X(g_settings_schema_key_unref)                                                                 \
    X(g_settings_schema_unref)                                                                     \
    X(g_settings_new_full)                                                                         \
    X(g_settings_get_string)                                                                       \
    X(g_settings_get_boolean)                                                                      \
    X(g_variant_type_equal)                                                                        \
    X(g_object_unref)                                                                              \
    X(g_free)

struct GioLibrary {
#define PIKO_GIO_POINTER(name) decltype(&::name) name = nullptr;
    PIKO_GIO_FUNCTIONS(PIKO_GIO_POINTER)
#undef PIKO_GIO_POINTER
};

// Opens the library once for the life of the process; null where it or one of the functions is
// missing, and then the settings are read elsewhere.
const GioLibrary* gioLibrary();
