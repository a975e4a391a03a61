#pragma once

#include <span>
#include <string_view>

namespace translations {

// A compiled catalogue made part of the program at build time.
struct BuiltInMoFile {
    std::string_view language;
    std::string_view bytes;
};

// Every catalogue the build compiled in, from the source file it generates.
std::span<const BuiltInMoFile> BuiltInMoFiles();

}  // namespace translations
