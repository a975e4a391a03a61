#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

namespace test_support {

// Lengths around the vector width, with line breaks and the code page's odd bytes placed densely
// enough that every lane position meets each of them.
inline std::vector<std::uint8_t> RandomBytes(std::mt19937& random, std::size_t length) {
    const std::uint8_t interesting[] = {0x0D, 0x0A, 0x00, 0xFF, 0x80, 0x9F, 0xF2, 0xF5, 'a'};
    std::uniform_int_distribution<int> pick(0, 255);
    std::vector<std::uint8_t> bytes(length);
    for (std::uint8_t& byte : bytes) {
        const int choice = pick(random);
        byte = choice < 200
                   ? static_cast<std::uint8_t>('a' + choice % 26)
                   : interesting[static_cast<std::size_t>(choice) % std::size(interesting)];
    }
    return bytes;
}

inline std::vector<std::size_t> Lengths() {
    return {0, 1, 15, 16, 17, 31, 32, 33, 100, 1000, 4099};
}

}  // namespace test_support
