#pragma once

#include <functional>
#include <string>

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
    NotMoved,             // it failed, was refused or was cancelled
    ReplacedFileChanged,  // the destination is another file now, or holds other bytes
};

using FileMover = std::function<MoveResult(
    const std::string& source, const std::string& destination, const ReplacedFile& expected)>;

MoveResult MoveFileWithElevation(const std::string& source, const std::string& destination,
                                 const ReplacedFile& expected);

// False when the system's mover refuses `destination` whatever rights the user gives: on Linux
// the administrator's save helper replaces nothing but a file named system.cfg.
bool CanMoveWithElevation(const std::string& destination);

// Tests put a mover of their own in place of the system's; returns the one installed before.
FileMover SetFileMover(FileMover mover);

// The window that owns whatever the system shows while it moves the file (Windows' shell); the
// front end sets it once its window exists.
void SetMoverOwnerWindow(WindowHandle window);

// The system's own mover, whatever is installed. Where the system's move cannot compare the
// destination with what is expected (Windows' shell), it moves as it would without.
MoveResult SystemReplacingMove(const std::string& source, const std::string& destination,
                               const ReplacedFile& expected);

// Windows' shell move, which SystemReplacingMove uses there.
bool SystemMoveFile(const std::string& source, const std::string& destination);

}  // namespace platform
