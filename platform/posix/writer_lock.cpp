#include "platform/posix/writer_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace platform::posix {
namespace {

constexpr std::chrono::milliseconds kRetry{10};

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

// One attempt: the lock file's descriptor, locked and still named by the lock's name, or -errno
// (-EAGAIN when the holder before us removed it meanwhile).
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
        // Never given rights or an owner: whatever another put there under that name (a second
        // name of someone's file, say) stays as it is.
        fd = openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        const int error = errno;
        // Of a writer's lock file the mode keeps out only those who may not write the config
        // file, unless it lies in a folder they may write after all.
        if (error == ENOENT) {
            return -EAGAIN;
        }
        return error == EACCES && faccessat(folder, ".", W_OK, AT_EACCESS) == 0 ? -EWOULDBLOCK
                                                                                : -error;
    }
    struct stat held {};
    if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_nlink > 1) {
        close(fd);
        return -EINVAL;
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
        return -EAGAIN;
    }
    return fd;
}

}  // namespace

std::string WriterLockName(const std::string& target_name) { return "." + target_name + ".lock"; }

int TakeWriterLock(int folder, const std::string& target_name, const struct stat& target,
                   std::chrono::milliseconds patience) {
    const std::string name = WriterLockName(target_name);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const int result = TryOnce(folder, name, target);
        if (result >= 0 || (result != -EWOULDBLOCK && result != -EAGAIN)) {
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
