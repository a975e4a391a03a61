#include "config/path_parts.h"

#include <filesystem>

#include "platform/file_system.h"

namespace config {
namespace {

// Paths are UTF-8 here; std::filesystem would read a plain string in the ANSI code page on Windows.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

std::string FolderPart(const std::string& path) { return Utf8Of(PathOf(path).remove_filename()); }

std::string FileNamePart(const std::string& path) { return Utf8Of(PathOf(path).filename()); }

std::string AddTrailingSeparator(std::string text) {
    if (!text.empty() && text.back() != platform::PreferredFolderDelimiter()) {
        text += platform::PreferredFolderDelimiter();
    }
    return text;
}

}  // namespace config
