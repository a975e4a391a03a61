#include "config/storable.h"

#include "config/codec.h"

namespace config {

// The lines and their read-back side by side, in one walk.
std::optional<std::size_t> FirstLineNotStorable(const LineList& lines,
                                                platform::CodePage code_page) {
    const LineList read_back = DecodeConfigLines(EncodeConfigLines(lines, code_page), code_page);
    auto back = read_back.begin();
    std::size_t number = 1;
    for (const std::u16string_view line : lines) {
        if (back == read_back.end() || *back != line) {
            return number;
        }
        ++back;
        ++number;
    }
    return std::nullopt;
}

}  // namespace config
