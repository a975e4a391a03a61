#include "platform/file_mover.h"

#include <utility>

namespace platform {
namespace {

FileMover& InstalledMover() {
    static FileMover mover = SystemMoveFile;
    return mover;
}

}  // namespace

bool MoveFileWithElevation(const std::string& source, const std::string& destination) {
    return InstalledMover()(source, destination);
}

FileMover SetFileMover(FileMover mover) {
    return std::exchange(InstalledMover(), std::move(mover));
}

}  // namespace platform
