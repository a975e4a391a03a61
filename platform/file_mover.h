#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/file_system.h"
#include "platform/top_level_windows.h"

// Moving a file into a folder that the user may need more rights for: the system asks the user
// for them, and the user can refuse or cancel.
namespace platform {

// The file that a move is to replace, as the one who moves last read it: which file it was and the
// SHA-256 of its bytes (Sha256Hex). The move takes place only while the destination still is that
// file with those bytes, so that nobody's change made meanwhile is lost.
struct ReplacedFile {
    FileIdentity file;
    std::string sha256;
};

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

// A move with the rights the system asks the user for: SystemReplacingMove's, or a test's own,
// handed to the save that needs it.
using FileMover = std::function<MoveOutcome(
    const std::string& source, const std::string& destination, const ReplacedFile& expected)>;

// False when the system's mover refuses `destination` whatever rights the user gives: on Linux
// the administrator's save helper replaces nothing but a file named system.cfg.
bool CanMoveWithElevation(const std::string& destination);

// Where the system may ask the user for the rights. A window's program asks only through the
// desktop: the terminal it may have been started from is one that nobody watches, and a question
// there would hold the window up unanswered. A command-line program may also ask in its terminal
// when the desktop has nothing to ask with, as its user expects.
enum class RightsPrompt { DesktopOnly, DesktopOrTerminal };

// The system's own mover, asking for the rights where `prompt` allows; whatever the system shows
// while it moves the file (Windows' shell) belongs to `owner`, the editor's window once it exists.
// Where the system's move cannot compare the destination with what is expected (Windows' shell),
// it moves as it would without.
FileMover SystemReplacingMove(RightsPrompt prompt, WindowHandle owner = kNoWindow);

// Windows' shell move, which SystemReplacingMove uses there.
bool SystemMoveFile(const std::string& source, const std::string& destination, WindowHandle owner);

}  // namespace platform
