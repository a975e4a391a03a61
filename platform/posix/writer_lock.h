#pragma once

#include <sys/stat.h>

#include <chrono>
#include <string>

// The lock that keeps the saves of our programs (and the administrator's save helper) from
// coming in between each other's read and write of one config file, while readers never wait.
//
// It is a lock file beside the config file, locked with flock and removed by its holder before it
// lets go. (A lock on the config file itself would not do: whoever may read a file may lock it,
// with flock or fcntl, and so stop every save.) Only a writer can take this one: the lock file
// must be created in the config file's folder, which takes write access to the folder, or opened
// while another writer holds it, which its mode grants only to the classes of users who may write
// the config file. Someone who may only read the config file can therefore never hold up a save,
// and whoever can hold it could replace the config file anyway. A lock file found there is never
// given an owner or rights, so a second name of another file put in its place gains nothing.
// In a folder anyone may write (sticky /tmp-like folders), anyone may make a file by the lock's
// name first: what is found there is honoured only when it is a plain file with one name that
// belongs to an account that may write the config file; anything else (a link, a pipe, a folder,
// another account's file) is removed and the lock taken. Where the folder's sticky bit keeps this
// process from removing it, no writer of this account can take the lock, and the caller saves
// without it rather than never.
// Plain POSIX, shared with the administrator's save helper.
namespace platform::posix {

std::string WriterLockName(const std::string& target_name);

// Takes the writers' lock of the file `target_name` in the open folder `folder`, `target` being
// that file's status. Waits up to `patience` for another holder. The lock file's descriptor, or
// -errno: -EWOULDBLOCK when it stayed held by another, -EACCES and the like when this process may
// not create the lock file, -EPERM when a file by its name that no writer made may not be removed
// by this process.
int TakeWriterLock(int folder, const std::string& target_name, const struct stat& target,
                   std::chrono::milliseconds patience);

// Removes the lock file and lets go.
void ReleaseWriterLock(int folder, const std::string& target_name, int lock);

}  // namespace platform::posix
