# Run by CPack on the staged packages before it packs them: strips the programs as Debian's
# dh_strip does, symbols and the compiler's notes (.comment, .note) both.
find_program(STRIP strip REQUIRED)
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
    if(IS_SYMLINK "${file}")
        continue()
    endif()
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(COMMAND ${STRIP} --remove-section=.comment --remove-section=.note
            "${file}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
