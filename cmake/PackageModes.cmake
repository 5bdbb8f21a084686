# Run by cpack once it has packed: the three members of a .deb's outer archive (debian-binary,
# control.tar.gz, data.tar.gz) carry the modes that the builder's umask gave their files as CPack
# wrote them, rw-rw-r-- at 0002. They get rw-r--r--, as dpkg-deb writes them, so that the package
# is the same bytes whatever the umask. The files inside the two tar members have theirs already
# from the install rules.
set(member_mode "100644  ") # the header's field: octal, padded with spaces to 8 characters
foreach(package ${CPACK_PACKAGE_FILES})
    file(SIZE ${package} package_size)
    file(WRITE ${package}.mode "${member_mode}")
    # Each member: a 60-byte header (name 16, time 12, owner 6, group 6, mode 8, size 10, end 2),
    # then its bytes, padded to an even length. The archive's own header is 8 bytes.
    set(offset 8)
    while(offset LESS package_size)
        file(READ ${package} header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        if(NOT member_size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package}: no archive member at byte ${offset}")
        endif()
        math(EXPR mode_offset "${offset} + 40")
        execute_process(COMMAND dd of=${package} bs=1 seek=${mode_offset} conv=notrunc status=none
            INPUT_FILE ${package}.mode COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
    file(REMOVE ${package}.mode)
endforeach()
