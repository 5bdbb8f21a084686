# Run by cpack before it packs: the time of the source's last commit as SOURCE_DATE_EPOCH, which
# the DEB generator gives every file and archive member, unless the caller has set one. A tree made
# by `git archive`, as a distribution's release tarball is, has no repository to ask: there the
# archive has written the commit's time into commit-time itself.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    file(READ ${CPACK_PIKO_SOURCE_DIR}/cmake/commit-time commit_time)
    string(STRIP "${commit_time}" commit_time)
    if(NOT commit_time MATCHES "^[0-9]+$")
        execute_process(COMMAND git -C ${CPACK_PIKO_SOURCE_DIR} log -1 --format=%ct
            OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(commit_time MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
    else()
        message(WARNING "No commit time in ${CPACK_PIKO_SOURCE_DIR}: the package carries today's times")
    endif()
endif()
