/*
 * Sweeps away the save files that killed saves left beside a config file. An entry is removed only
 * when its name extends PartialNamePrefix and IsStale finds a regular file with one name that it
 * can lock at once, meaning no running save holds it. A save calls IsStillLinked after taking its
 * own lock, because a sweep may have unlinked its file first.
 */
#include "platform/posix/partial_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {
namespace {

bool IsStale(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 &&
           flock(fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

std::string PartialNamePrefix(const std::string& target_name) {
    return "." + target_name + ".saving-";
}

void RemoveStalePartialFiles(int folder, const std::string& target_name) {
    // A second descriptor of the folder, because closedir closes the one fdopendir was given and
    // the caller's `folder` must stay open.
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return;
    }
    DIR* entries = fdopendir(listing);
    if (entries == nullptr) {
        close(listing);
        return;
    }
    const std::string prefix = PartialNamePrefix(target_name);
    while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        // O_NONBLOCK keeps a pipe bearing the prefix from blocking this open.
        const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        // The lock is held until the name is gone, so a save starting meanwhile cannot lose
        // a file of its own to this sweep.
        if (IsStale(fd)) {
            unlinkat(folder, name.c_str(), 0);
        }
        close(fd);
    }
    closedir(entries);
}

bool IsStillLinked(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && info.st_nlink > 0;
}

}  // namespace platform::posix
