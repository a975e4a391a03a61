/*
 * Gives tests file systems of their own: a tmpfs, or an 8 MiB ext4 image on a loop device. Both
 * are mounted inside a private mount namespace that the process enters once. Each object unmounts
 * its file system when destroyed. Creating either object needs root.
 */
#include "support/mounts.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace test_support {
namespace {

void EnterPrivateMountNamespace() {
    // The static local runs the unshare only once per process, and later mounts reuse the
    // namespace. If it throws, the next call tries again.
    static const bool entered = [] {
        // MS_REC | MS_PRIVATE stops mounts made here from spreading back to the namespace the
        // process left.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            throw std::runtime_error(
                std::string("no private mount namespace (the test needs root): ") +
                std::strerror(errno));
        }
        return true;
    }();
    static_cast<void>(entered);
}

}  // namespace

Tmpfs::Tmpfs(const std::string& mount_point, const std::string& options) : path_(mount_point) {
    EnterPrivateMountNamespace();
    // The result is ignored, so a mount point that already exists is used as it is.
    mkdir(path_.c_str(), 0755);
    // options is passed straight to tmpfs as its data string, for example "size=1M".
    if (mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        throw std::runtime_error("cannot mount a tmpfs on " + path_ + ": " + std::strerror(errno));
    }
}

// MNT_DETACH unmounts lazily, so it works even while files on it are still open.
Tmpfs::~Tmpfs() { umount2(path_.c_str(), MNT_DETACH); }

Ext4Image::Ext4Image(const std::string& image, const std::string& mount_point)
    : path_(mount_point) {
    EnterPrivateMountNamespace();
    mkdir(path_.c_str(), 0755);
    // The loop device goes by itself once the file system is unmounted.
    const std::string command = "truncate -s 8M '" + image + "' && mkfs.ext4 -q -F '" + image +
                                "' && mount -o loop '" + image + "' '" + path_ + "'";
    // The shell's && chain makes std::system return nonzero if truncate, mkfs.ext4 or mount fails.
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("cannot make and mount an ext4 image on " + path_);
    }
}

Ext4Image::~Ext4Image() { umount2(path_.c_str(), MNT_DETACH); }

}  // namespace test_support
