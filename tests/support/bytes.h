#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace test_support {

// Bytes written the readable way: text for the plain parts, numbers where it matters.
inline platform::Bytes Bytes(std::string_view text) {
    return platform::Bytes(text.begin(), text.end());
}

inline platform::Bytes Bytes(std::initializer_list<int> values) {
    platform::Bytes bytes;
    for (int value : values) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

inline platform::Bytes Concat(std::initializer_list<platform::Bytes> parts) {
    platform::Bytes all;
    for (const platform::Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

inline std::uint8_t Complement(char c) { return static_cast<std::uint8_t>(~c); }

}  // namespace test_support
