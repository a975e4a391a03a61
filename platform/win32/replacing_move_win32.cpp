#include "platform/file_mover.h"

// The shell's move cannot be told what it is to replace: it moves as it would without.
namespace platform {

// Windows asks for the rights in a window of its own, whoever started the program.
FileMover SystemReplacingMove(RightsPrompt, WindowHandle owner) {
    return [owner](const std::string& source, const std::string& destination, const ReplacedFile&) {
        return SystemMoveFile(source, destination, owner) ? MoveResult::Moved
                                                          : MoveResult::NotMoved;
    };
}

}  // namespace platform
