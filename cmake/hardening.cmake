# The hardening Debian builds its packages with, as the interface target syseditor_hardening that
# the shipped programs and the libraries they are made of link: a stack protector, stack clash
# and control-flow protection, checked string and memory functions, and a read-only relocation
# table bound at start-up; position-independent executables are the default of Debian's
# compilers. The Windows programs get the equivalents that mingw-w64 has: the stack protector
# (linked in, like the rest of the runtime) and an image that Windows loads at a random high
# address with its data not executable. None of these turns a warning into an error. The tests'
# and benchmarks' own files link no such target, so the checked functions stay out of them, and
# with them the C library's demand that every result of chown, write and the like be looked at,
# which a test's set-up does not always need.
option(SYSEDITOR_HARDENING "Build the programs with Debian's hardening flags (mingw-w64's on Windows)" ON)

add_library(syseditor_hardening INTERFACE)
if(NOT SYSEDITOR_HARDENING)
    return()
endif()

target_compile_options(syseditor_hardening INTERFACE -fstack-protector-strong)
if(WIN32)
    # GCC links its stack protector's runtime (libssp) only when told at link time as well.
    target_link_options(syseditor_hardening INTERFACE -fstack-protector-strong
        LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
    return()
endif()

include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "SYSEDITOR_COMPILER_HAS${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported})
        target_compile_options(syseditor_hardening INTERFACE ${flag})
    endif()
endforeach()
target_link_options(syseditor_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)

# The checked functions need an optimising build, and a packager's own setting (or a sanitizer,
# which checks the same calls itself) comes first.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE|-fsanitize")
    target_compile_definitions(syseditor_hardening INTERFACE
        $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
