# Run by cpack before it packs: the time of the source's last commit as SOURCE_DATE_EPOCH, which
# the DEB generator gives every file and archive member, unless the caller has set one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C ${CPACK_PIKO_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
        RESULT_VARIABLE failed)
    if(failed OR NOT commit_time)
        message(WARNING "No commit time in ${CPACK_PIKO_SOURCE_DIR}: the package carries today's times")
    else()
        set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
    endif()
endif()
