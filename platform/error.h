#pragma once

#include <string>

namespace platform {

// An operating-system error code: errno on POSIX, GetLastError() on Windows. Zero means success.
using ErrorCode = int;

// The operating system's own description of an error code, as the system words it (UTF-8).
std::string DescribeError(ErrorCode code);

// The code for memory running out.
ErrorCode OutOfMemoryError();
// The system's error for a disk that has no room left.
ErrorCode NoRoomError();

// True when a file could not be created because something of that name is already there.
bool IsAlreadyExistsError(ErrorCode code);

// True when a file could not be opened because another opener holds it.
bool IsInUseError(ErrorCode code);

}  // namespace platform
