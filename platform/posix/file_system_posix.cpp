#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/file_system.h"

namespace platform {
namespace {

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

int OpenFlags(FileAccess access, FileCreation creation) {
    int flags = O_CLOEXEC;
    switch (access) {
        case FileAccess::Read:
            flags |= O_RDONLY;
            break;
        case FileAccess::Write:
            flags |= O_WRONLY;
            break;
        case FileAccess::ReadWrite:
            flags |= O_RDWR;
            break;
    }
    switch (creation) {
        case FileCreation::OpenExisting:
            break;
        case FileCreation::CreateAlways:
            flags |= O_CREAT | O_TRUNC | O_NOFOLLOW;
            break;
        case FileCreation::CreateNew:
            flags |= O_CREAT | O_EXCL;
            break;
    }
    return flags;
}

bool StatIs(const std::string& path, mode_t type) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == type;
}

bool IsPrivateFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

std::string DescribeError(ErrorCode code) { return std::strerror(code); }

bool IsAlreadyExistsError(ErrorCode code) { return code == EEXIST; }

ErrorCode ExclusiveFile::Open(const std::string& path, FileAccess access, FileCreation creation,
                              ExclusiveFile& file) {
    file.Close();
    // Files created here start private; CopyPermissionsFrom widens them where wanted.
    const int fd = open(path.c_str(), OpenFlags(access, creation), S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return errno;
    }
    // POSIX has no share modes; an exclusive advisory lock keeps out every opener that asks.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const ErrorCode error = errno;
        close(fd);
        return error;
    }
    file.handle_ = fd;
    return 0;
}

ErrorCode ExclusiveFile::ReadAll(Bytes& bytes) {
    bytes.clear();
    struct stat info {};
    if (fstat(Descriptor(handle_), &info) == 0 && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    constexpr std::size_t kChunk = 1 << 16;
    for (;;) {
        const std::size_t filled = bytes.size();
        bytes.resize(filled + std::max(kChunk, bytes.capacity() - filled));
        const ssize_t count =
            read(Descriptor(handle_), bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) {
            bytes.resize(filled);
            continue;
        }
        if (count <= 0) {
            const ErrorCode error = count < 0 ? errno : 0;
            bytes.resize(filled);
            return error;
        }
        bytes.resize(filled + static_cast<std::size_t>(count));
    }
}

ErrorCode ExclusiveFile::WriteAll(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(Descriptor(handle_), bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (count == 0) {
            return ENOSPC;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
    return 0;
}

ErrorCode ExclusiveFile::FlushToDisk() { return fsync(Descriptor(handle_)) == 0 ? 0 : errno; }

ErrorCode ExclusiveFile::CopyPermissionsFrom(const ExclusiveFile& original) {
    struct stat info {};
    if (fstat(Descriptor(original.handle_), &info) != 0) {
        return errno;
    }
    // Owner first: changing it may clear the set-id bits that fchmod then puts back. Only the
    // administrator may give a file away; anyone else's copy stays theirs.
    if (fchown(Descriptor(handle_), info.st_uid, info.st_gid) != 0 && errno != EPERM) {
        return errno;
    }
    return fchmod(Descriptor(handle_), info.st_mode & 07777) == 0 ? 0 : errno;
}

ErrorCode ExclusiveFile::Close() {
    if (!IsOpen()) {
        return 0;
    }
    const int fd = Descriptor(std::exchange(handle_, kNoHandle));
    return close(fd) == 0 ? 0 : errno;
}

bool IsFolderDelimiter(char c) { return c == '/'; }

char PreferredFolderDelimiter() { return '/'; }

bool FolderExists(const std::string& path) { return StatIs(path, S_IFDIR); }

// Only regular files: a pipe or a device in the config file's place would hang or flood a read.
bool FileExists(const std::string& path) { return StatIs(path, S_IFREG); }

ErrorCode RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0 ? 0 : errno; }

ErrorCode ReplaceFileWith(const std::string& target, const std::string& source) {
    if (rename(source.c_str(), target.c_str()) != 0) {
        return errno;
    }
    // The rename itself lives in the folder; without this a crash could bring the old name back.
    const std::string::size_type slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return 0;
}

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

std::string ResolveLinks(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string result = resolved;
    std::free(resolved);
    return result;
}

ErrorCode PrivateTempFolder(std::string& folder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && IsPrivateFolder(runtime)) {
        folder = runtime;
        return 0;
    }
    const char* temp = std::getenv("TMPDIR");
    const std::string base = temp != nullptr && temp[0] == '/' ? temp : "/tmp";
    const std::string own = base + "/syseditor-" + std::to_string(geteuid());
    folder = own;
    if (mkdir(own.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        return errno;
    }
    // Someone else may have made that name first, as a folder or a link: never use theirs.
    return IsPrivateFolder(own) ? 0 : EPERM;
}

unsigned long ProcessNumber() { return static_cast<unsigned long>(getpid()); }

}  // namespace platform
