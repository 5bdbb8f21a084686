#pragma once
// The functions of the synthesizer's library that the game calls, by their own names: one list for
// finding them in the library and for whatever else needs to name them all.
#define PIKO_FLUID_FUNCTIONS(X)                                                                    \
    X(new_fluid_settings)                                                                          \
    X(delete_fluid_settings)                                                                       \
    X(fluid_settings_setnum)                                                                       \
    X(fluid_settings_setint)                                                                       \
    X(fluid_settings_setstr)                                                                       \
    X(new_fluid_synth)                                                                             \
    X(delete_fluid_synth)                                                                          \
    X(fluid_synth_sfload)                                                                          \
    X(fluid_synth_all_sounds_off)                                                                  \
    X(fluid_synth_write_float)                                                                     \
    X(fluid_synth_handle_midi_event)                                                               \
    X(new_fluid_midi_router)                                                                       \
    X(delete_fluid_midi_router)                                                                    \
    X(fluid_midi_router_handle_midi_event)                                                         \
    X(new_fluid_player)                                                                            \
    X(fluid_player_set_playback_callback)                                                          \
    X(delete_fluid_player)                                                                         \
    X(fluid_player_add_mem)                                                                        \
    X(fluid_player_play)                                                                           \
    X(fluid_player_stop)                                                                           \
    X(fluid_player_seek)                                                                           \
    X(fluid_player_get_current_tick)                                                               \
    X(new_fluid_audio_driver)                                                                      \
    X(delete_fluid_audio_driver)                                                                   \
    X(fluid_set_log_function)
