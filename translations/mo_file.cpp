#include "translations/mo_file.h"

namespace translations {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint64_t kHeaderSize = 28;
constexpr std::uint64_t kEntrySize = 8;

// The text of an original up to its first '\0': a plural message's original holds its English
// singular, a '\0' and its English plural, and is sorted by the singular alone.
std::string_view Singular(std::string_view original) {
    return original.substr(0, original.find('\0'));
}

}  // namespace

std::optional<MoFile> MoFile::Read(std::string_view bytes) {
    if (bytes.size() < kHeaderSize) {
        return std::nullopt;
    }
    MoFile file;
    file.bytes_ = bytes;
    // Written in the byte order of the machine that compiled it; the magic number tells which.
    if (file.Word(0) != kMagic) {
        file.big_endian_ = true;
        if (file.Word(0) != kMagic) {
            return std::nullopt;
        }
    }
    // Revisions 0 and 1 share the tables read here; a later major revision may not.
    if (file.Word(4) >> 16 > 1) {
        return std::nullopt;
    }
    file.count_ = file.Word(8);
    file.originals_ = file.Word(12);
    file.translations_ = file.Word(16);
    const std::uint64_t table_size = std::uint64_t{file.count_} * kEntrySize;
    if (file.originals_ + table_size > bytes.size() ||
        file.translations_ + table_size > bytes.size()) {
        return std::nullopt;
    }
    for (const std::uint32_t table : {file.originals_, file.translations_}) {
        for (std::uint64_t entry = table; entry < table + table_size; entry += kEntrySize) {
            if (std::uint64_t{file.Word(entry)} + file.Word(entry + 4) > bytes.size()) {
                return std::nullopt;
            }
        }
    }
    return file;
}

std::optional<std::string_view> MoFile::Find(std::string_view key) const {
    // msgfmt sorts the originals; a file whose are not is only found wanting in its lookups.
    std::uint32_t low = 0;
    std::uint32_t high = count_;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        const int order = key.compare(Singular(Entry(originals_, middle)));
        if (order == 0) {
            return Entry(translations_, middle);
        }
        if (order < 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return std::nullopt;
}

std::uint32_t MoFile::Word(std::uint64_t at) const {
    std::uint32_t word = 0;
    for (std::uint64_t i = 0; i < 4; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes_[at + (big_endian_ ? 3 - i : i)]);
        word |= std::uint32_t{byte} << (8 * i);
    }
    return word;
}

std::string_view MoFile::Entry(std::uint32_t table, std::uint32_t index) const {
    const std::uint64_t entry = table + std::uint64_t{index} * kEntrySize;
    return bytes_.substr(Word(entry + 4), Word(entry));
}

}  // namespace translations
