#include <windows.h>

#include "platform/file_system.h"
#include "platform/win32/wide_text.h"

namespace platform {

ErrorCode NoRoomError() { return ERROR_DISK_FULL; }

// The bytes free to this user, within any quota of theirs.
bool HasRoomForUsers(const std::string& folder, std::uint64_t size) {
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(win32::Wide(folder.empty() ? "." : folder).c_str(), &available,
                             nullptr, nullptr)) {
        return true;
    }
    return available.QuadPart >= size;
}

}  // namespace platform
