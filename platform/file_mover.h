#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/save_helper_protocol.h"
#include "platform/top_level_windows.h"

// Moving a file into a folder that the user may need more rights for: the system asks the user
// for them, and the user can refuse or cancel.
namespace platform {

enum class MoveResult {
    Moved,
    NotMoved,               // it failed, was refused or was cancelled
    ReplacedFileChanged,    // the destination is another file now, or holds other bytes
    NoAuthenticationAgent,  // not moved: nothing was running that could ask for the rights
};

// What a move came to, and what the system's mover said about it (pkexec's standard error), as it
// said it: the caller decides whether to pass it on to its user.
struct MoveOutcome {
    MoveOutcome(MoveResult moved = MoveResult::NotMoved, std::string mover_said = {})
        : result(moved), said(std::move(mover_said)) {}

    MoveResult result;
    std::string said;

    bool operator==(MoveResult other) const { return result == other; }
};

// What the administrator's save helper's exit status says of the move.
inline MoveResult MoveResultOfHelperStatus(int status) {
    switch (status) {
        case kHelperReplaced:
            return MoveResult::Moved;
        case kHelperFoundFileChanged:
            return MoveResult::ReplacedFileChanged;
        default:
            return MoveResult::NotMoved;
    }
}

// A move with the rights the system asks the user for: SystemReplacingMove's, or a test's own,
// handed to the save that needs it.
using FileMover = std::function<MoveOutcome(
    const std::string& source, const std::string& destination, const ReplacedFile& expected)>;

// False when the system's mover refuses `destination` whatever rights the user gives: the
// administrator's save helper replaces nothing but a file named kHelperFileName.
bool CanMoveWithElevation(const std::string& destination);

// Where the system may ask the user for the rights. A window's program asks only through the
// desktop: the terminal it may have been started from is one that nobody watches, and a question
// there would hold the window up unanswered. A command-line program may also ask in its terminal
// when the desktop has nothing to ask with, as its user expects.
enum class RightsPrompt { DesktopOnly, DesktopOrTerminal };

// The system's own mover, the administrator's save helper started with the rights the system
// asks the user for, where `prompt` allows, or an empty one where the program has none it may
// trust (the portable Linux download, which cannot hold the save helper); whatever the system
// shows meanwhile (Windows' elevation prompt) belongs to `owner`, the editor's window once it
// exists.
FileMover SystemReplacingMove(RightsPrompt prompt, WindowHandle owner = kNoWindow);

}  // namespace platform
