#pragma once

#include <windows.h>

#include <string>

#include "platform/error.h"

// What the Windows side of the file system layer does on open handles, shared with the program
// that saves with an administrator's rights.
namespace platform::win32 {

// Gives the file open as `file` (with DELETE access) the name `target`, in place of the file
// there, in one rename. Windows refuses while anyone has the old file open; that is waited out a
// while.
ErrorCode RenameOver(HANDLE file, const std::wstring& target);

// Whether the file open as `file` (with DELETE access) goes once its last handle is closed, by
// this process or, when the process is killed, by the system.
ErrorCode RemoveWhenClosed(HANDLE file, bool remove);

}  // namespace platform::win32
