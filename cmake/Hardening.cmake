# The hardening Debian builds its packages with: the flags `dpkg-buildflags` gives on Debian 12 with
# hardening=+all, written down so that every build has them, with or without dpkg-dev:
#   CXXFLAGS  -fstack-protector-strong -Wformat -Werror=format-security
#   CPPFLAGS  -Wdate-time -D_FORTIFY_SOURCE=2
#   LDFLAGS   -Wl,-z,relro -Wl,-z,now
# (position-independent code is the compiler's default there). A canary guards every function
# with a local array or a local whose address is taken; a format string that is not a literal
# fails the build; buffer functions come in their checked forms where the compiler optimises (the
# checks need it, so a Debug build leaves them out); the table of library calls is bound at start
# and then read-only.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
