#include "platform/file_mover.h"

// The shell's move cannot be told what it is to replace: it moves as it would without.
namespace platform {

FileMover SystemReplacingMove(WindowHandle owner) {
    return [owner](const std::string& source, const std::string& destination, const ReplacedFile&) {
        return SystemMoveFile(source, destination, owner) ? MoveResult::Moved
                                                          : MoveResult::NotMoved;
    };
}

}  // namespace platform
