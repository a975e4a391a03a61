#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace test_support {

// What a save must keep of a file, as one text: owner, group, mode and every extended attribute
// with its value, the access ACL among them.
inline std::string Metadata(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return "missing";
    }
    std::string text = std::to_string(info.st_uid) + ":" + std::to_string(info.st_gid) + " " +
                       std::to_string(info.st_mode & 07777);
    char names[4096];
    const ssize_t size = listxattr(path.c_str(), names, sizeof names);
    std::set<std::string> sorted;
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        sorted.insert(names + at);
    }
    for (const std::string& name : sorted) {
        char value[4096];
        const ssize_t length = getxattr(path.c_str(), name.c_str(), value, sizeof value);
        text += " " + name + "=" +
                std::string(value, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
    }
    return text;
}

// The file's flags as chattr sets them; -1 when they cannot be read.
inline int FileFlags(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = -1;
    ioctl(fd, FS_IOC_GETFLAGS, &flags);
    close(fd);
    return flags;
}

}  // namespace test_support
