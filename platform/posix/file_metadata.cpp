#include "platform/posix/file_metadata.h"

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace platform::posix {
namespace {

// The attribute names of a file, NUL-separated as the kernel lists them; empty where the file
// system keeps none.
int ListAttributes(int fd, std::vector<char>& names) {
    for (;;) {
        const ssize_t size = flistxattr(fd, nullptr, 0);
        if (size < 0) {
            names.clear();
            return errno == ENOTSUP ? 0 : errno;
        }
        names.resize(static_cast<std::size_t>(size));
        const ssize_t listed = flistxattr(fd, names.data(), names.size());
        if (listed >= 0) {
            names.resize(static_cast<std::size_t>(listed));
            return 0;
        }
        if (errno != ERANGE) {  // ERANGE: the list grew meanwhile
            return errno;
        }
    }
}

bool HasName(const std::vector<char>& names, const char* name) {
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        if (std::strcmp(names.data() + at, name) == 0) {
            return true;
        }
    }
    return false;
}

int ReadAttribute(int fd, const char* name, std::vector<char>& value) {
    for (;;) {
        const ssize_t size = fgetxattr(fd, name, nullptr, 0);
        if (size < 0) {
            return errno;
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t read = fgetxattr(fd, name, value.data(), value.size());
        if (read >= 0) {
            value.resize(static_cast<std::size_t>(read));
            return 0;
        }
        if (errno != ERANGE) {
            return errno;
        }
    }
}

// Only the administrator may set some namespaces (trusted.*, security.*); like the owner, those
// stay as they are for anyone else.
bool MayBeLeft(int error) { return error == EPERM || error == ENOTSUP; }

int CopyAttributes(int from, int to) {
    std::vector<char> wanted, present, value;
    if (const int error = ListAttributes(from, wanted)) {
        return error;
    }
    if (const int error = ListAttributes(to, present)) {
        return error;
    }
    for (std::size_t at = 0; at < present.size(); at += std::strlen(present.data() + at) + 1) {
        const char* name = present.data() + at;
        if (!HasName(wanted, name) && fremovexattr(to, name) != 0 && errno != ENODATA &&
            !MayBeLeft(errno)) {
            return errno;
        }
    }
    for (std::size_t at = 0; at < wanted.size(); at += std::strlen(wanted.data() + at) + 1) {
        const char* name = wanted.data() + at;
        if (const int error = ReadAttribute(from, name, value)) {
            if (error == ENODATA) {
                continue;  // removed meanwhile
            }
            return error;
        }
        if (fsetxattr(to, name, value.data(), value.size(), 0) != 0 && !MayBeLeft(errno)) {
            return errno;
        }
    }
    return 0;
}

// The file flags (chattr) a new file takes on from the old one. Immutable and append-only are
// not among them: a file with either cannot be replaced at all, so a save never gets this far.
// Those the file system sets itself (extents, encryption, verity and the like) are not either.
constexpr int kCopiedFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL |
                             FS_NOATIME_FL | FS_NOCOMP_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL |
                             FS_NOCOW_FL | FS_PROJINHERIT_FL;

// An error that says the file system, or this user, cannot set a flag: it is then left out.
bool FlagRefused(int error) {
    return error == ENOTTY || error == EOPNOTSUPP || error == EINVAL || error == EPERM ||
           error == EACCES;
}

// Gives `to` the old file's flags among kCopiedFlags, each that the file system lets us set.
int CopyFlags(int from, int to) {
    int wanted = 0;
    int flags = 0;
    if (ioctl(from, FS_IOC_GETFLAGS, &wanted) != 0 || ioctl(to, FS_IOC_GETFLAGS, &flags) != 0) {
        return FlagRefused(errno) ? 0 : errno;
    }
    wanted &= kCopiedFlags;
    // Flags the new file inherited from its folder that the old one lacks go, where they may.
    int target = (flags & ~kCopiedFlags) | wanted;
    if (target == flags || ioctl(to, FS_IOC_SETFLAGS, &target) == 0) {
        return 0;
    }
    if (!FlagRefused(errno)) {
        return errno;
    }
    // One at a time, so that a flag the file system refuses keeps none of the others out.
    for (unsigned bit = 1; bit != 0; bit <<= 1) {
        const int flag = static_cast<int>(bit);
        if ((kCopiedFlags & flag) == 0 || (flags & flag) == (wanted & flag)) {
            continue;
        }
        int next = (flags & ~flag) | (wanted & flag);
        if (ioctl(to, FS_IOC_SETFLAGS, &next) == 0) {
            flags = next;
        } else if (!FlagRefused(errno)) {
            return errno;
        }
    }
    return 0;
}

}  // namespace

int CopyFileMetadata(int from, int to) {
    struct stat info {};
    if (fstat(from, &info) != 0) {
        return errno;
    }
    // Owner first: changing it may clear the set-id bits that fchmod then puts back. Only the
    // administrator may give a file away; anyone else's copy stays theirs, with the old group
    // where they belong to it.
    if (fchown(to, info.st_uid, info.st_gid) != 0) {
        if (errno != EPERM) {
            return errno;
        }
        if (fchown(to, static_cast<uid_t>(-1), info.st_gid) != 0 && errno != EPERM) {
            return errno;
        }
    }
    if (fchmod(to, info.st_mode & 07777) != 0) {
        return errno;
    }
    // After the mode, since the access ACL sets the group bits of the mode to its mask.
    if (const int error = CopyAttributes(from, to)) {
        return error;
    }
    return CopyFlags(from, to);
}

}  // namespace platform::posix
