# One library a folder: every .cpp and .h in the folder (RECURSE: and below it), so that a new file
# joins its target without an edit here, including by its path from the source root, and linked as
# given (PUBLIC and PRIVATE as in target_link_libraries). A folder of headers alone is an interface
# library, which passes its links on. A folder adds what only it needs after.
function(piko_folder_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "RECURSE" "" "PUBLIC;PRIVATE")
    set(glob GLOB)
    if(arg_RECURSE)
        set(glob GLOB_RECURSE)
    endif()
    file(${glob} sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(code ${sources})
    list(FILTER code INCLUDE REGEX "\\.cpp$")
    if(NOT code)
        add_library(${target} INTERFACE ${sources})
        target_include_directories(${target} INTERFACE ${PIKO_INCLUDE_ROOT})
        target_link_libraries(${target} INTERFACE ${arg_PUBLIC})
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PIKO_INCLUDE_ROOT})
    target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()
