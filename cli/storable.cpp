#include "cli/storable.h"

#include "config/codec.h"

namespace cli {

std::optional<std::size_t> FirstLineNotStorable(const config::LineList& lines) {
    const config::LineList read_back = config::DecodeConfigLines(config::EncodeConfigLines(lines));
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index >= read_back.size() || read_back[index] != lines[index]) {
            return index + 1;
        }
    }
    return std::nullopt;
}

}  // namespace cli
