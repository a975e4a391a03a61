#include "cli/storable.h"

#include "config/codec.h"

namespace cli {

// The lines and their read-back side by side, in one walk.
std::optional<std::size_t> FirstLineNotStorable(const config::LineList& lines) {
    const config::LineList read_back = config::DecodeConfigLines(config::EncodeConfigLines(lines));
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

}  // namespace cli
