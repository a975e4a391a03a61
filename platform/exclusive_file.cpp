#include <utility>

#include "platform/file_system.h"

// What every platform's ExclusiveFile shares; opening, reading, writing and closing are each
// platform's own.
namespace platform {

ExclusiveFile& ExclusiveFile::operator=(ExclusiveFile&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, kNoHandle);
    }
    return *this;
}

ExclusiveFile::~ExclusiveFile() { Close(); }

}  // namespace platform
