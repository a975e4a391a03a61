#pragma once

#include <string>

#include "platform/file_system.h"
#include "support/file_contents.h"

namespace test_support {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// When the tests run as root it belongs to the unprivileged user, who may then work inside it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const {
        return path_ + platform::PreferredFolderDelimiter() + name;
    }

private:
    std::string path_;
};

bool PathExists(const std::string& path);

}  // namespace test_support
