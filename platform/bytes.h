#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A file's content or a piece of it, byte for byte.
using Bytes = std::vector<std::uint8_t>;

}  // namespace platform
