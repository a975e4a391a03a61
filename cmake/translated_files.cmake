# The files around the programs that the desktop reads (the menu entry, the software centre's
# metainfo, the file type's name, the password prompt's words) with the translations of the
# catalogues in translations/po merged in by msgfmt, through gettext's ITS rules for the XML
# files. The pseudo-language of the tests is no catalogue there and stays out of them.
file(GLOB syseditor_file_catalogues CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/translations/po/*.po)
find_program(SYSEDITOR_MSGFMT msgfmt REQUIRED)

# syseditor_translated_file(TARGET desktop|xml TEMPLATE OUTPUT [KEEP_VARIABLE NAME]): OUTPUT is
# made from TEMPLATE by the target TARGET, built with everything. KEEP_VARIABLE: the polkit
# variable $(NAME) that every <message> must still hold in every language.
function(syseditor_translated_file target mode template output)
    cmake_parse_arguments(PARSE_ARGV 4 arg "" "KEEP_VARIABLE" "")
    set(script ${PROJECT_SOURCE_DIR}/cmake/merge_translations.cmake)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DMSGFMT=${SYSEDITOR_MSGFMT} -DMODE=${mode}
                -DTEMPLATE=${template} -DOUTPUT=${output}
                "-DCATALOGUES=${syseditor_file_catalogues}"
                "-DKEEP_VARIABLE=${arg_KEEP_VARIABLE}" -P ${script}
        DEPENDS ${template} ${syseditor_file_catalogues} ${script}
        COMMENT "Merging the translations into ${output}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
