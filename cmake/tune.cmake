# The game's own soundfont, made at build time from the tune.

# The soundfont holds the presets piko.mid plays, cut out of Debian's General MIDI set.
set(PIKO_SYSTEM_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2)
if(NOT EXISTS ${PIKO_SYSTEM_SOUNDFONT})
    message(FATAL_ERROR "${PIKO_SYSTEM_SOUNDFONT} is missing: install the package timgm6mb-soundfont")
endif()
add_executable(make-soundfont ${CMAKE_SOURCE_DIR}/tools/make-soundfont.cpp
    ${CMAKE_SOURCE_DIR}/sound/tune/MidiFileCheck.cpp ${CMAKE_SOURCE_DIR}/sound/tune/TunePresets.cpp
    ${CMAKE_SOURCE_DIR}/sound/tune/SoundfontCut.cpp)
target_include_directories(make-soundfont PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(make-soundfont PRIVATE PkgConfig::INSTPATCH)
# A tool of the build, not a part of the game: the sanitizers would only weigh on every build.
target_compile_options(make-soundfont PRIVATE -fno-sanitize=all)
target_link_options(make-soundfont PRIVATE -fno-sanitize=all)

set(PIKO_SOUNDFONT ${CMAKE_BINARY_DIR}/piko.sf2)
add_custom_command(OUTPUT ${PIKO_SOUNDFONT}
    COMMAND make-soundfont ${CMAKE_SOURCE_DIR}/assets/piko.mid ${PIKO_SYSTEM_SOUNDFONT} ${PIKO_SOUNDFONT}
    DEPENDS make-soundfont ${CMAKE_SOURCE_DIR}/assets/piko.mid ${PIKO_SYSTEM_SOUNDFONT}
    COMMENT "Cutting the tune's presets out of ${PIKO_SYSTEM_SOUNDFONT}")
add_custom_target(soundfont ALL DEPENDS ${PIKO_SOUNDFONT})
add_dependencies(piko soundfont)
install(FILES ${PIKO_SOUNDFONT} DESTINATION ${CMAKE_INSTALL_DATADIR}/piko)
