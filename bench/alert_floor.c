/* The crash sound's own cost, the third floor the game is measured against: a program that does
 * nothing but what the game does at a crash. It reads the desktop's sound settings as the game
 * does (the X settings manager's Net/SoundThemeName and Net/EnableEventSounds where one runs, else
 * GSettings' org.gnome.desktop.sound, else the freedesktop theme with event sounds on), plays the
 * sound theme's "bell" once through libcanberra with them, and waits for the signal that ends it,
 * with whatever threads and memory the sound left behind, as the game keeps them after its first
 * crash. It links both libraries as any program would, with no toolkit beside it.
 *
 *   alert_floor
 *
 * Once the sound has played to its end (or could not be played: the game then rings the display's
 * bell, which costs nothing here), it writes "played" and the result to its standard output.
 */
#include <X11/Xlib.h>
#include <canberra.h>
#include <gio/gio.h>
#include <limits.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

struct sound {
    char theme[256];  /* empty: not set */
    int event_sounds; /* -1: not set */
};

/* The blob's fields in its own byte order; 0 past its end. */
static uint32_t field(const unsigned char* blob, unsigned long size, unsigned long at, int width,
                      int msb_first) {
    uint32_t value = 0;
    if (at + width > size)
        return 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | blob[at + (msb_first ? i : width - 1 - i)];
    return value;
}

static int is_named(const unsigned char* name, uint32_t length, const char* wanted) {
    return length == strlen(wanted) && !memcmp(name, wanted, length);
}

/* The two settings among the X settings blob's; a blob cut short leaves the rest unset. */
static void parse_xsettings(const unsigned char* blob, unsigned long size, struct sound* out) {
    if (size < 12 || blob[0] > 1)
        return;
    const int msb = blob[0] == 1;
    const uint32_t count = field(blob, size, 8, 4, msb);
    unsigned long at = 12;
    for (uint32_t i = 0; i < count && at + 4 <= size; ++i) {
        const int type = blob[at];
        const uint32_t name_length = field(blob, size, at + 2, 2, msb);
        const unsigned long name = at + 4;
        at = name + name_length + (4 - name_length % 4) % 4 + 4;
        if (at > size)
            return;
        const int is_theme = is_named(blob + name, name_length, "Net/SoundThemeName");
        const int is_switch = is_named(blob + name, name_length, "Net/EnableEventSounds");
        if (type == 0) { /* integer */
            if (is_switch && at + 4 <= size)
                out->event_sounds = field(blob, size, at, 4, msb) != 0;
            at += 4;
        } else if (type == 1) { /* text */
            const uint32_t length = field(blob, size, at, 4, msb);
            if (is_theme && length < sizeof out->theme && at + 4 + length <= size) {
                memcpy(out->theme, blob + at + 4, length);
                out->theme[length] = '\0';
            }
            at += 4 + length + (4 - length % 4) % 4;
        } else if (type == 2) { /* colour */
            at += 8;
        } else {
            return;
        }
    }
}

static void read_xsettings(struct sound* out) {
    Display* display = XOpenDisplay(NULL);
    if (!display)
        return;
    char selection[32];
    snprintf(selection, sizeof selection, "_XSETTINGS_S%d", DefaultScreen(display));
    const Window owner = XGetSelectionOwner(display, XInternAtom(display, selection, False));
    if (owner != None) {
        const Atom property = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = NULL;
        if (XGetWindowProperty(display, owner, property, 0, LONG_MAX, False, property, &type,
                               &format, &count, &after, &data) == Success) {
            if (type == property && format == 8)
                parse_xsettings(data, count, out);
            XFree(data);
        }
    }
    XCloseDisplay(display);
}

/* GSettings for what the X settings left unset, read on a main context of the reader's own, as the
 * game reads it. */
static void read_gsettings(struct sound* out) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.sound", TRUE) : NULL;
    if (!schema)
        return;
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GSettings* settings = g_settings_new_full(schema, NULL, NULL);
    if (!out->theme[0] && g_settings_schema_has_key(schema, "theme-name")) {
        gchar* name = g_settings_get_string(settings, "theme-name");
        snprintf(out->theme, sizeof out->theme, "%s", name);
        g_free(name);
    }
    if (out->event_sounds < 0 && g_settings_schema_has_key(schema, "event-sounds"))
        out->event_sounds = g_settings_get_boolean(settings, "event-sounds");
    g_object_unref(settings);
    g_main_context_pop_thread_default(context);
    g_settings_schema_unref(schema);
}

static pthread_mutex_t done_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t done_signal = PTHREAD_COND_INITIALIZER;
static int done_result = 1; /* 1: still playing */

static void finished(ca_context* context, uint32_t id, int result, void* data) {
    (void)context, (void)id, (void)data;
    pthread_mutex_lock(&done_lock);
    done_result = result;
    pthread_cond_signal(&done_signal);
    pthread_mutex_unlock(&done_lock);
}

int main(void) {
    struct sound sound = {.theme = "", .event_sounds = -1};
    read_xsettings(&sound);
    if (!sound.theme[0] || sound.event_sounds < 0)
        read_gsettings(&sound);
    if (!sound.theme[0])
        strcpy(sound.theme, "freedesktop");
    ca_context* context = NULL;
    if (ca_context_create(&context) != CA_SUCCESS) {
        fprintf(stderr, "alert_floor: no context\n");
        return 1;
    }
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "alert floor", NULL);
    ca_proplist* props = NULL;
    ca_proplist_create(&props);
    ca_proplist_sets(props, CA_PROP_EVENT_ID, "bell");
    ca_proplist_sets(props, CA_PROP_EVENT_DESCRIPTION, "crash");
    ca_proplist_sets(props, CA_PROP_CANBERRA_XDG_THEME_NAME, sound.theme);
    ca_proplist_sets(props, CA_PROP_CANBERRA_ENABLE, sound.event_sounds == 0 ? "0" : "1");
    int result = ca_context_play_full(context, 0, props, finished, NULL);
    if (result == CA_SUCCESS) {
        pthread_mutex_lock(&done_lock);
        while (done_result == 1)
            pthread_cond_wait(&done_signal, &done_lock);
        result = done_result;
        pthread_mutex_unlock(&done_lock);
    }
    printf("played %s\n", ca_strerror(result));
    fflush(stdout);
    for (;;)
        pause();
}
