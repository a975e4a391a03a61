/*
 * Keeps one process-wide mover that every elevated move goes through and that can be swapped.
 */
#include "platform/file_mover.h"

#include <utility>

namespace platform {
namespace {

FileMover& InstalledMover() {
    static FileMover mover = SystemReplacingMove;
    return mover;
}

}  // namespace

MoveResult MoveFileWithElevation(const std::string& source, const std::string& destination,
                                 const ReplacedFile& expected) {
    return InstalledMover()(source, destination, expected);
}

// Returns the previous mover, so a caller can put it back.
FileMover SetFileMover(FileMover mover) {
    return std::exchange(InstalledMover(), std::move(mover));
}

}  // namespace platform
