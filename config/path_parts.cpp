#include "config/path_parts.h"

#include "platform/file_system.h"

namespace config {
namespace {

std::string::size_type FileNameStart(const std::string& path) {
    for (std::string::size_type i = path.size(); i > 0; --i) {
        if (platform::IsFolderDelimiter(path[i - 1])) {
            return i;
        }
    }
    return 0;
}

}  // namespace

std::string FolderPart(const std::string& path) { return path.substr(0, FileNameStart(path)); }

std::string FileNamePart(const std::string& path) { return path.substr(FileNameStart(path)); }

std::string AddTrailingSeparator(std::string text) {
    if (!text.empty() && text.back() != platform::PreferredFolderDelimiter()) {
        text += platform::PreferredFolderDelimiter();
    }
    return text;
}

}  // namespace config
