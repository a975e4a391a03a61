# The hardening Debian builds its packages with, for every program of the project: a stack
# protector, stack clash and control-flow protection, checked string and memory functions, and a
# read-only relocation table bound at start-up; position-independent executables are the
# default of Debian's compilers. The Windows programs get the equivalents that mingw-w64 has:
# the stack protector (linked in, like the rest of the runtime) and an image that Windows loads
# at a random high address with its data not executable. None of these turns a warning into an
# error.
option(SYSEDITOR_HARDENING "Build the programs with Debian's hardening flags (mingw-w64's on Windows)" ON)

# The checked functions need an optimising build, and a packager's own setting (or a sanitizer,
# which checks the same calls itself) comes first.
set(SYSEDITOR_FORTIFY $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)

# For the folders added after this call (the tests, the benchmarks), which ship in no package:
# the checked functions stay out of them, and with them the C library's demand that every result
# of chown, write and the like be looked at, which a test's set-up does not always need.
function(syseditor_leave_out_checked_functions)
    get_directory_property(definitions COMPILE_DEFINITIONS)
    list(REMOVE_ITEM definitions "${SYSEDITOR_FORTIFY}")
    set_directory_properties(PROPERTIES COMPILE_DEFINITIONS "${definitions}")
endfunction()

if(NOT SYSEDITOR_HARDENING)
    return()
endif()

include(CheckCXXCompilerFlag)

add_compile_options(-fstack-protector-strong)
if(WIN32)
    # GCC links its stack protector's runtime (libssp) only when told at link time as well.
    add_link_options(-fstack-protector-strong
        LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
    return()
endif()

foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "SYSEDITOR_COMPILER_HAS${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported})
        add_compile_options(${flag})
    endif()
endforeach()
add_link_options(LINKER:-z,relro LINKER:-z,now)

if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE|-fsanitize")
    add_compile_definitions(${SYSEDITOR_FORTIFY})
endif()
