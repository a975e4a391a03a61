# Writes OUTPUT: TEMPLATE with the translations of CATALOGUES (translations/po/LANGUAGE.po) merged
# in, one language at a time, by msgfmt (MSGFMT) in MODE desktop or xml. In xml mode msgfmt finds
# the ITS rules by the template's name, which every step keeps. KEEP_VARIABLE, when given, names a
# polkit variable, $(NAME), that must stand in every <message> of the result, the English one and
# each translation. KEYWORD names the key of a desktop entry's syntax whose values are translated,
# besides the desktop entry's own.
#   cmake -DMSGFMT=msgfmt -DMODE=desktop|xml -DTEMPLATE=FILE -DOUTPUT=FILE "-DCATALOGUES=A;B"
#         [-DKEEP_VARIABLE=NAME] [-DKEYWORD=KEY] -P merge_translations.cmake
get_filename_component(name ${OUTPUT} NAME)
get_filename_component(template_name ${TEMPLATE} NAME)
if(NOT name STREQUAL template_name)
    message(FATAL_ERROR "${OUTPUT} must have the name of its template, ${template_name}")
endif()
set(work ${OUTPUT}.steps)
file(REMOVE_RECURSE ${work})
set(keyword_option "")
if(KEYWORD)
    set(keyword_option --keyword=${KEYWORD})
endif()
set(current ${TEMPLATE})
set(step 0)
foreach(catalogue IN LISTS CATALOGUES)
    get_filename_component(language ${catalogue} NAME_WE)
    math(EXPR step "${step} + 1")
    file(MAKE_DIRECTORY ${work}/${step})
    execute_process(
        COMMAND ${MSGFMT} --${MODE} ${keyword_option} --template=${current} -l ${language}
                -o ${work}/${step}/${name} ${catalogue}
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "msgfmt could not merge ${catalogue} into ${TEMPLATE}")
    endif()
    set(current ${work}/${step}/${name})
endforeach()
file(READ ${current} merged)
if(KEEP_VARIABLE)
    set(kept "$(${KEEP_VARIABLE})")
    # A ";" would split CMake's list.
    string(REPLACE ";" "," listable "${merged}")
    string(REGEX MATCHALL "<message[^>]*>[^<]*</message>" messages "${listable}")
    foreach(message IN LISTS messages)
        string(FIND "${message}" "${kept}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "A translation leaves out ${kept}: ${message}")
        endif()
    endforeach()
endif()
file(WRITE ${OUTPUT} "${merged}")
file(REMOVE_RECURSE ${work})
