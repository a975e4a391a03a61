#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "look/palette.h"

// The style's palette as the programs read it from their resources: the file in the source tree
// that the build names in SYSEDITOR_STYLE_FILE, so that a test paints with the colours shipped.
namespace test_support {

inline std::optional<look::Palette> ReadStyleFile() {
    std::ifstream file(SYSEDITOR_STYLE_FILE, std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(file), {}};
    return look::Palette::Read(json);
}

}  // namespace test_support
