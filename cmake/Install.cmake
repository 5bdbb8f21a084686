# Where an installed game lies, and the launcher that starts it in the player's folder.

set(PIKO_ID io.github.pikotokoto.piko)

# One launcher, configured twice: for the build tree (scripts/play) and for the installed layout.
# It finds the program and the tune relative to where it lies, so a staged install (DESTDIR) runs
# as well as the installed one.
function(piko_configure_launcher output launcher_dir program tune)
    file(RELATIVE_PATH PIKO_PROGRAM_FROM_LAUNCHER ${launcher_dir} ${program})
    file(RELATIVE_PATH PIKO_TUNE_FROM_LAUNCHER ${launcher_dir} ${tune})
    configure_file(${CMAKE_SOURCE_DIR}/desktop/piko.in ${output} @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
        WORLD_EXECUTE)
endfunction()

piko_configure_launcher(${CMAKE_BINARY_DIR}/piko-launcher ${CMAKE_BINARY_DIR}
    ${CMAKE_BINARY_DIR}/piko ${CMAKE_BINARY_DIR}/piko.mid)
piko_configure_launcher(${CMAKE_BINARY_DIR}/installed/piko ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_LIBEXECDIR}/piko/piko ${CMAKE_INSTALL_FULL_DATADIR}/piko/piko.mid)

install(TARGETS piko RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/piko)
# The compilers' notes in the program are of no use to a player.
install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
    \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/piko/piko COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${CMAKE_SOURCE_DIR}/assets/piko.mid DESTINATION ${CMAKE_INSTALL_DATADIR}/piko)
install(PROGRAMS ${CMAKE_BINARY_DIR}/installed/piko DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop's menu entry, its metadata and icons, the manual page and the package's papers.
set(PIKO_DESKTOP ${CMAKE_SOURCE_DIR}/desktop)
install(FILES ${PIKO_DESKTOP}/${PIKO_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PIKO_DESKTOP}/${PIKO_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PIKO_DESKTOP}/icons/${PIKO_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Every size tools/draw-pictures.py draws, each file named by its size.
file(GLOB PIKO_ICON_FILES CONFIGURE_DEPENDS ${PIKO_DESKTOP}/icons/${PIKO_ID}-*.png)
foreach(icon ${PIKO_ICON_FILES})
    string(REGEX REPLACE ".*-([0-9]+)\\.png$" "\\1" size ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${PIKO_ID}.png)
endforeach()

# Manual pages and changelogs are installed compressed, without a time stamp in the gzip header,
# so that two builds give the same package.
function(piko_gzip source output)
    add_custom_command(OUTPUT ${output} COMMAND gzip -9 -n -c ${source} > ${output} DEPENDS ${source}
        VERBATIM)
endfunction()
piko_gzip(${PIKO_DESKTOP}/piko.6 ${CMAKE_BINARY_DIR}/piko.6.gz)
piko_gzip(${PIKO_DESKTOP}/changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_target(piko_papers ALL DEPENDS ${CMAKE_BINARY_DIR}/piko.6.gz ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/piko.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PIKO_DESKTOP}/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
