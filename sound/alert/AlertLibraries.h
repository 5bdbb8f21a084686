#pragma once
// The libraries of the crash sound, opened at the first crash instead of linked: libcanberra,
// which plays the sound theme's alert, and GIO, which reads the desktop's sound settings from
// GSettings. Neither is needed for the window's first frame, and a game without a crash never
// loads them, nor the sound server's client and the settings' back end that they bring.
#include "platform/RunTimeLibrary.h"

#include <canberra.h>
#include <gio/gio.h>

// The sonames as the distribution installs them.
inline constexpr const char* kCanberraLibraryName = "libcanberra.so.0";
inline constexpr const char* kGioLibraryName = "libgio-2.0.so.0";

#define PIKO_CANBERRA_FUNCTIONS(X)                                                                 \
    X(ca_context_create)                                                                           \
    X(ca_context_destroy)                                                                          \
    X(ca_context_change_props)                                                                     \
    X(ca_context_play)

struct CanberraLibrary {
    PIKO_CANBERRA_FUNCTIONS(PIKO_RUNTIME_POINTER)
};

// GLib's own functions among them are found through GIO, which depends on GLib.
#define PIKO_GIO_FUNCTIONS(X)                                                                      \
    X(g_settings_schema_source_get_default)                                                        \
    X(g_settings_schema_source_lookup)                                                             \
    X(g_settings_schema_unref)                                                                     \
    X(g_settings_schema_has_key)                                                                   \
    X(g_settings_schema_get_key)                                                                   \
    X(g_settings_schema_key_get_value_type)                                                        \
    X(g_settings_schema_key_unref)                                                                 \
    X(g_settings_new_full)                                                                         \
    X(g_settings_get_string)                                                                       \
    X(g_settings_get_boolean)                                                                      \
    X(g_main_context_new)                                                                          \
    X(g_main_context_push_thread_default)                                                          \
    X(g_main_context_pop_thread_default)                                                           \
    X(g_main_context_iteration)                                                                    \
    X(g_variant_type_equal)                                                                        \
    X(g_object_unref)                                                                              \
    X(g_free)

struct GioLibrary {
    PIKO_GIO_FUNCTIONS(PIKO_RUNTIME_POINTER)
};

// Each opens its library once for the life of the process, or throws RunTimeLibraryError with the
// loader's words and tries again at the next call.
const CanberraLibrary& canberraLibrary();
const GioLibrary& gioLibrary();
