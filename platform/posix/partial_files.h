#pragma once

#include <string>

// The files a save writes beside the config file before swapping them in. A save that is killed
// leaves its file behind; the next save beside the same file recognises it by its name and by
// nobody holding it, and removes it. Plain POSIX, shared with the administrator's save helper.
namespace platform::posix {

// What the names of those files begin with, for a config file named `target_name`.
std::string PartialNamePrefix(const std::string& target_name);

// Removes, from the open folder `folder`, the regular files named with PartialNamePrefix that no
// running save holds locked. Nothing else is touched, and links are never followed.
void RemoveStalePartialFiles(int folder, const std::string& target_name);

// True when the file open as `fd` is still linked into its folder: a stale-file sweep of another
// save may have removed it between its creation and its lock.
bool IsStillLinked(int fd);

}  // namespace platform::posix
