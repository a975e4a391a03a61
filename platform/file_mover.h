#pragma once

#include <functional>
#include <string>

#include "platform/top_level_windows.h"

// Moving a file into a folder that the user may need more rights for: the system asks the user
// for them, and the user can refuse or cancel.
namespace platform {

// True when the move took place; false when it failed, was refused or was cancelled.
using FileMover = std::function<bool(const std::string& source, const std::string& destination)>;

bool MoveFileWithElevation(const std::string& source, const std::string& destination);

// False when the system's mover refuses `destination` whatever rights the user gives: on Linux
// the administrator's save helper replaces nothing but a file named system.cfg.
bool CanMoveWithElevation(const std::string& destination);

// Tests put a mover of their own in place of the system's; returns the one installed before.
FileMover SetFileMover(FileMover mover);

// The window that owns whatever the system shows while it moves the file (Windows' shell); the
// front end sets it once its window exists.
void SetMoverOwnerWindow(WindowHandle window);

// The system's own mover, whatever is installed.
bool SystemMoveFile(const std::string& source, const std::string& destination);

}  // namespace platform
