/* The synthesizer's own cost, the second floor the game is measured against: a program that does
 * nothing but what the game's tune does. It opens FluidSynth with the game's settings, loads the
 * soundfont, opens the sound server's output and plays the MIDI file in a loop until it is
 * stopped by a signal. It links the library as any program would, with no toolkit beside it.
 *
 *   synth_floor SOUNDFONT MIDI-FILE
 *
 * Once the player plays and the output pulls its sound, it writes the line "playing" to its
 * standard output: the benchmark times the start from its exec to that line.
 */
#include <fluidsynth.h>
#include <malloc.h>
#include <stdio.h>
#include <unistd.h>

/* The game's settings for its tune, one for one; the game's code says why each is so. */
static void configure(fluid_settings_t* settings) {
    fluid_settings_setnum(settings, "synth.sample-rate", 44100);
    fluid_settings_setint(settings, "audio.period-size", 1024);
    fluid_settings_setint(settings, "audio.periods", 2);
    fluid_settings_setstr(settings, "audio.pulseaudio.media-role", "");
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 0);
    fluid_settings_setint(settings, "synth.polyphony", 64);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_settings_setint(settings, "player.reset-synth", 0);
    fluid_settings_setstr(settings, "audio.driver", "pulseaudio");
}

static int fail(const char* what) {
    fprintf(stderr, "synth_floor: %s\n", what);
    return 1;
}

int main(int argc, char* argv[]) {
    if (argc != 3)
        return fail("usage: synth_floor SOUNDFONT MIDI-FILE");
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings)
        return fail("no settings");
    configure(settings);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (!synth || fluid_synth_sfload(synth, argv[1], 1) == FLUID_FAILED)
        return fail("the soundfont did not load");
    /* The game gives back the soundfont reader's freed scratch memory at this point too, so the
     * two start from the same heap. */
    malloc_trim(0);
    fluid_player_t* player = new_fluid_player(synth);
    if (!player || fluid_player_add(player, argv[2]) != FLUID_OK)
        return fail("the MIDI file was not taken");
    fluid_player_set_loop(player, -1);
    fluid_audio_driver_t* driver = new_fluid_audio_driver(settings, synth);
    if (!driver)
        return fail("no sound output");
    if (fluid_player_play(player) != FLUID_OK)
        return fail("the player did not start");
    puts("playing");
    fflush(stdout);
    for (;;)
        pause();
}
