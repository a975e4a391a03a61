#include "platform/posix/writer_lock.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <thread>
#include <vector>

namespace platform::posix {
namespace {

constexpr std::chrono::milliseconds kRetry{10};
// An attempt that found the name changed under it (its holder gone, something put in its place
// removed) tries again at once, this many times before it waits like one that found the lock held.
constexpr int kLooksAtOnce = 100;
// What an attempt answers when the name changed under it.
constexpr int kLookAgain = std::numeric_limits<int>::min();

// Read and write for each class of users that may write the config file, nothing for the others.
mode_t ModeForWritersOf(const struct stat& target) {
    mode_t mode = 0;
    if ((target.st_mode & S_IWUSR) != 0) {
        mode |= S_IRUSR | S_IWUSR;
    }
    if ((target.st_mode & S_IWGRP) != 0) {
        mode |= S_IRGRP | S_IWGRP;
    }
    if ((target.st_mode & S_IWOTH) != 0) {
        mode |= S_IROTH | S_IWOTH;
    }
    return mode;
}

bool IsMemberOf(uid_t user, gid_t group) {
    const passwd* account = getpwuid(user);
    if (account == nullptr) {
        return false;
    }
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    if (getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<std::size_t>(count));
        if (getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0) {
            return false;
        }
    }
    groups.resize(static_cast<std::size_t>(count));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Whether `user` may write the config file by its mode: the administrator, its owner, a member of
// its group where the group may write, anyone where all may.
bool MayWrite(uid_t user, const struct stat& target) {
    return user == 0 || user == target.st_uid || (target.st_mode & S_IWOTH) != 0 ||
           ((target.st_mode & S_IWGRP) != 0 && IsMemberOf(user, target.st_gid));
}

// Whether what is found under the lock's name may be a writer's lock: a plain file with no other
// name. In a folder anyone may write, it must also belong to someone who may write the config
// file; elsewhere whoever made it may write the folder, and so could replace the config file
// anyway (and a writer that the file's ACL alone lets in keeps its lock).
bool IsWritersLock(int folder, const struct stat& found, const struct stat& target) {
    if (!S_ISREG(found.st_mode) || found.st_nlink != 1) {
        return false;
    }
    struct stat place {};
    return fstat(folder, &place) != 0 || (place.st_mode & S_IWOTH) == 0 ||
           MayWrite(found.st_uid, target);
}

// Removes what lies under the lock's name although no writer made it: kLookAgain, -EPERM when this
// process may not remove it (another's file in a folder with the sticky bit, a folder with files
// in it), or another -errno.
int RemoveForeignLock(int folder, const std::string& name, const struct stat& found) {
    const int flags = S_ISDIR(found.st_mode) ? AT_REMOVEDIR : 0;
    if (unlinkat(folder, name.c_str(), flags) != 0 && errno != ENOENT) {
        return errno == ENOTEMPTY || errno == EEXIST ? -EPERM : -errno;
    }
    return kLookAgain;
}

// One attempt: the lock file's descriptor, locked and still named by the lock's name, -errno, or
// kLookAgain when the holder before us removed it meanwhile, or something was removed.
int TryOnce(int folder, const std::string& name, const struct stat& target) {
    const mode_t mode = ModeForWritersOf(target);
    int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    const bool created = fd >= 0;
    if (created) {
        // Another writer's may be owner, group and mode as the config file's writers are.
        if (geteuid() == 0) {
            static_cast<void>(!fchown(fd, target.st_uid, target.st_gid));
        } else {
            static_cast<void>(!fchown(fd, static_cast<uid_t>(-1), target.st_gid));
        }
        fchmod(fd, mode);
    } else if (errno == EEXIST) {
        struct stat found {};
        if (fstatat(folder, name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
            return errno == ENOENT ? kLookAgain : -errno;
        }
        // A link, a pipe, a folder, or a file of someone who may not write the config file, put
        // there to keep every save out: no writer's lock, so no reason to wait.
        if (!IsWritersLock(folder, found, target)) {
            return RemoveForeignLock(folder, name, found);
        }
        // Never given rights or an owner: whatever another put there under that name (a second
        // name of someone's file, say) stays as it is.
        fd = openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        const int error = errno;
        // Of a writer's lock file the mode keeps out only those who may not write the config
        // file, unless it lies in a folder they may write after all.
        if (error == ENOENT) {
            return kLookAgain;
        }
        return error == EACCES && faccessat(folder, ".", W_OK, AT_EACCESS) == 0 ? -EWOULDBLOCK
                                                                                : -error;
    }
    struct stat held {};
    if (fstat(fd, &held) != 0 || (!created && !IsWritersLock(folder, held, target))) {
        close(fd);
        // Swapped for another since it was looked at.
        return kLookAgain;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        return -error;
    }
    // The holder before us removed the file while we waited: lock the file of the name now.
    struct stat named {};
    if (fstat(fd, &held) != 0 || fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        close(fd);
        return kLookAgain;
    }
    return fd;
}

}  // namespace

std::string WriterLockName(const std::string& target_name) { return "." + target_name + ".lock"; }

int TakeWriterLock(int folder, const std::string& target_name, const struct stat& target,
                   std::chrono::milliseconds patience) {
    const std::string name = WriterLockName(target_name);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (int looks = 1;; ++looks) {
        const int result = TryOnce(folder, name, target);
        if (result == kLookAgain && looks < kLooksAtOnce) {
            continue;
        }
        if (result >= 0 || (result != -EWOULDBLOCK && result != kLookAgain)) {
            return result;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return -EWOULDBLOCK;
        }
        std::this_thread::sleep_for(kRetry);
    }
}

void ReleaseWriterLock(int folder, const std::string& target_name, int lock) {
    // Nobody else removes the name while we hold its file, so the name is still ours.
    unlinkat(folder, WriterLockName(target_name).c_str(), 0);
    close(lock);
}

}  // namespace platform::posix
