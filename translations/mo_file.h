#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace translations {

// The tables of a compiled gettext catalogue (.mo), read in place from its bytes, which must
// outlive it. Every entry is checked when the file is read, so that no lookup reads outside them.
class MoFile {
public:
    static std::optional<MoFile> Read(std::string_view bytes);

    // The translation of `key` (a message's English, or "context\x04English"), its plural forms
    // separated by '\0'; nothing where the file has none.
    std::optional<std::string_view> Find(std::string_view key) const;

private:
    MoFile() = default;

    std::uint32_t Word(std::uint64_t at) const;
    // The string of the `index`-th entry of the table that begins at `table`.
    std::string_view Entry(std::uint32_t table, std::uint32_t index) const;

    std::string_view bytes_;
    bool big_endian_ = false;
    std::uint32_t count_ = 0;
    std::uint32_t originals_ = 0;
    std::uint32_t translations_ = 0;
};

}  // namespace translations
