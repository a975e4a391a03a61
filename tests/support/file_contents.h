/*
 * Writes and reads whole files as raw bytes for tests, throwing std::runtime_error when the stream
 * fails, so a test stops instead of checking partial data.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/bytes.h"

namespace test_support {

inline void WriteFile(const std::filesystem::path& path, const platform::Bytes& bytes) {
    // trunc makes shorter content fully replace a longer file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a failed open and a failed write both throw.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

inline platform::Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    // Reads every byte unchanged, whitespace included, to end of file.
    return platform::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test_support
