# The Debian package: `cpack -G DEB` in the build folder writes piko_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME piko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories made while staging follow the builder's umask otherwise.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_CONTACT "pikotokoto <pikotokoto@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "moped ride arcade game with cats and a police car")
# CPack puts the summary above this as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ride a moped along a two-lane road to one of four destinations: Tokyo,
America, the South Pole or the Moon. Speed up and slow down in steps of
5 km/h, switch lanes to keep clear of the cats, and do not pass the police
car faster than 30 km/h. Each destination keeps its best time.
.
All texts of the game are in Japanese. It plays with the mouse, the
keyboard or a gamepad that SDL knows, and a tune loops while the ride's
clock runs.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://pikotokoto.github.io/piko/)
# The libraries the program links come from dpkg-shlibdeps. It cannot see what is opened by name:
# the synthesizer, loaded when the tune opens, the font file every text is drawn in, and the
# complete General MIDI set a player's own tune plays through.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, libfluidsynth3, timgm6mb-soundfont")
# The crash sound is the sound theme's "bell", played through the sound server by libcanberra,
# which the game opens by name at the first crash; without them the toolkit's beep stands in. Its
# theme and switch come from GSettings, through GIO (libglib2.0-0, which the toolkit's libraries
# already need), where no X settings manager names them, as on Wayland.
# The gamepads come through SDL (libsdl2-2.0-0), which the game opens by name when its pads start;
# without it the game plays by mouse and keyboard alone.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libcanberra0, sound-theme-freedesktop, libcanberra-pulse, libsdl2-2.0-0")
# The package's times are the commit's, unless the caller sets SOURCE_DATE_EPOCH: two builds of one
# commit give the same bytes. Read when cpack runs, so that a new commit needs no new configure.
set(CPACK_PIKO_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/PackageTime.cmake)
# The outer archive's members take the modes the builder's umask gives; this sets them.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PackageModes.cmake)
include(CPack)
