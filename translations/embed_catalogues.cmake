# Writes a C++ source file that holds the bytes of compiled catalogues, for BuiltInMoFiles():
#   cmake -DOUTPUT=file.cpp -DCATALOGUES="de=/path/de.mo;pt_BR=/path/pt_BR.mo" -P embed_catalogues.cmake
# Script mode runs on the building machine whatever the programs are built for.
cmake_minimum_required(VERSION 3.25)
set(definitions "")
set(entries "")
set(index 0)
foreach(catalogue IN LISTS CATALOGUES)
    if(catalogue STREQUAL "")
        continue()
    endif()
    string(FIND "${catalogue}" "=" separator)
    string(SUBSTRING "${catalogue}" 0 ${separator} language)
    math(EXPR path_start "${separator} + 1")
    string(SUBSTRING "${catalogue}" ${path_start} -1 path)
    file(READ "${path}" hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    # A string literal of escapes, 32 bytes a line, which compilers read faster than a list of
    # characters.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${hex}")
    string(REGEX REPLACE
        "((\\\\x..)(\\\\x..)(\\\\x..)(\\\\x..)(\\\\x..)(\\\\x..)(\\\\x..)(\\\\x..))" "\\1@"
        bytes "${bytes}")
    string(REGEX REPLACE "(([^@]*@)([^@]*@)([^@]*@)([^@]*@))" "\\1\n" bytes "${bytes}")
    string(REPLACE "@" "" bytes "${bytes}")
    string(REGEX REPLACE "([^\n]+)" "    \"\\1\"" bytes "${bytes}")
    string(APPEND definitions "constexpr char kCatalogue${index}[] =\n${bytes};\n")
    string(APPEND entries
        "    {\"${language}\", std::string_view(kCatalogue${index}, ${size})},\n")
    math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
    set(table "std::span<const BuiltInMoFile> BuiltInMoFiles() { return {}; }\n")
else()
    string(CONCAT table "constexpr BuiltInMoFile kBuiltInMoFiles[] = {\n${entries}};\n\n"
        "}  // namespace\n\n"
        "std::span<const BuiltInMoFile> BuiltInMoFiles() { return kBuiltInMoFiles; }\n")
    set(definitions "namespace {\n\n${definitions}\n")
endif()
file(WRITE "${OUTPUT}.new"
    "// Made at build time from the compiled catalogues; do not edit.\n"
    "#include \"translations/built_in_mo_files.h\"\n\n"
    "namespace translations {\n${definitions}\n${table}\n}  // namespace translations\n")
# Left untouched when nothing changed, so that a build after it recompiles nothing.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
