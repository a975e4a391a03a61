#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/posix/descriptor_io.h"
#include "platform/posix/file_metadata.h"
#include "platform/posix/partial_files.h"
#include "platform/posix/writer_lock.h"

namespace platform {
namespace {

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

// How many numbered temporary folders of its own a user tries when others hold the usual name.
constexpr int kSpareTempFolders = 100;

int OpenFlags(FileAccess access, FileCreation creation) {
    // Without O_NONBLOCK a pipe swapped in for the file would hold the open until a peer came.
    int flags = O_CLOEXEC | O_NONBLOCK;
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

// Refuses whatever is not a plain file: a pipe or a device could block or flood a read, and a
// folder cannot be written.
ErrorCode CheckIsRegularFile(int fd, FileCreation creation) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return errno;
    }
    if (S_ISDIR(info.st_mode)) {
        return EISDIR;
    }
    if (!S_ISREG(info.st_mode)) {
        return ENOTSUP;
    }
    // A sweep for stale files may have removed a new file before it was locked; the caller then
    // takes another name.
    if (creation == FileCreation::CreateNew && info.st_nlink == 0) {
        return EEXIST;
    }
    return 0;
}

// A file-size limit must fail the write with EFBIG like a full disk does, not end the program.
// The signal that the write raises goes to the writing thread: blocked there for the write, and
// taken if it came before the thread's mask is as it was, it leaves the process's handling of the
// signal, and the other threads, alone. A thread that blocked it itself keeps what comes.
ErrorCode WriteWithoutFileSizeSignal(int fd, std::span<const std::uint8_t> bytes) {
    sigset_t file_size;
    sigemptyset(&file_size);
    sigaddset(&file_size, SIGXFSZ);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &file_size, &before);
    const ErrorCode error = posix::WriteAll(fd, bytes.data(), bytes.size());
    if (sigismember(&before, SIGXFSZ) == 0) {
        const timespec no_wait{};
        sigtimedwait(&file_size, nullptr, &no_wait);
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    return error;
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).remove_filename();
    return folder.empty() ? "." : folder.string();
}

std::string NameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

bool IsPrivateFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

std::string DescribeError(ErrorCode code) { return std::strerror(code); }

bool IsAlreadyExistsError(ErrorCode code) { return code == EEXIST; }

bool IsInUseError(ErrorCode code) { return code == EWOULDBLOCK; }

ErrorCode OutOfMemoryError() { return ENOMEM; }

ErrorCode NoRoomError() { return ENOSPC; }

ErrorCode ExclusiveFile::Open(const std::string& path, FileAccess access, FileCreation creation,
                              ExclusiveFile& file) {
    file.Close();
    // Files created here start private; CopyPermissionsFrom widens them where wanted.
    const int fd = open(path.c_str(), OpenFlags(access, creation), S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return errno;
    }
    // A file of our own is locked against the other saves' sweeps for stale files; an existing
    // one is not, since whoever can read it could otherwise hold it and stop every save.
    ErrorCode error =
        creation == FileCreation::OpenExisting || flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    if (error == 0) {
        error = CheckIsRegularFile(fd, creation);
    }
    if (error != 0) {
        close(fd);
        return error;
    }
    file.handle_ = fd;
    return 0;
}

// As much as the file holds when this starts: saves replace the config file whole rather than
// writing into it, so a reader sees the old file or the new one.
ErrorCode ExclusiveFile::ReadAll(Bytes& bytes) {
    bytes.clear();
    struct stat info {};
    if (fstat(Descriptor(handle_), &info) != 0) {
        return errno;
    }
    const off_t position = lseek(Descriptor(handle_), 0, SEEK_CUR);
    if (position < 0) {
        return errno;
    }
    bytes.resize(static_cast<std::size_t>(std::max<off_t>(info.st_size - position, 0)));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count =
            read(Descriptor(handle_), bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return errno;
        }
        if (count == 0) {
            break;  // the file shrank meanwhile
        }
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return 0;
}

ErrorCode ExclusiveFile::Size(std::uint64_t& size) const {
    struct stat info {};
    if (fstat(Descriptor(handle_), &info) != 0) {
        return errno;
    }
    size = static_cast<std::uint64_t>(info.st_size);
    return 0;
}

ErrorCode ExclusiveFile::Rewind() {
    return lseek(Descriptor(handle_), 0, SEEK_SET) == 0 ? 0 : errno;
}

ErrorCode ExclusiveFile::WriteAll(std::span<const std::uint8_t> bytes) {
    return WriteWithoutFileSizeSignal(Descriptor(handle_), bytes);
}

ErrorCode ExclusiveFile::FlushToDisk() { return fsync(Descriptor(handle_)) == 0 ? 0 : errno; }

ErrorCode ExclusiveFile::CopyPermissionsFrom(const ExclusiveFile& original) {
    return posix::CopyFileMetadata(Descriptor(original.handle_), Descriptor(handle_));
}

ErrorCode ExclusiveFile::Identify(FileIdentity& identity) const {
    struct stat info {};
    if (fstat(Descriptor(handle_), &info) != 0) {
        return errno;
    }
    identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    return 0;
}

bool ExclusiveFile::IsNamedBy(const std::string& path) const {
    struct stat named {};
    FileIdentity identity;
    return Identify(identity) == 0 && stat(path.c_str(), &named) == 0 &&
           identity == FileIdentity{static_cast<std::uint64_t>(named.st_dev),
                                    static_cast<std::uint64_t>(named.st_ino)};
}

ErrorCode ExclusiveFile::Close() {
    if (!IsOpen()) {
        return 0;
    }
    const int fd = Descriptor(std::exchange(handle_, kNoHandle));
    return close(fd) == 0 ? 0 : errno;
}

ErrorCode WriterLock::Take(const std::string& path, std::chrono::milliseconds patience,
                           WriterLock& lock) {
    lock.Release();
    const std::string target = ResolveLinks(path);
    const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return errno;
    }
    struct stat info {};
    const std::string name = NameOf(target);
    if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        const ErrorCode error = errno;
        close(folder);
        return error;
    }
    const int held = posix::TakeWriterLock(folder, name, info, patience);
    if (held < 0) {
        close(folder);
        return -held;
    }
    lock.folder_ = folder;
    lock.lock_ = held;
    lock.name_ = name;
    return 0;
}

void WriterLock::Release() {
    if (!IsHeld()) {
        return;
    }
    posix::ReleaseWriterLock(Descriptor(folder_), name_, Descriptor(lock_));
    close(Descriptor(folder_));
    folder_ = kNoHandle;
    lock_ = kNoHandle;
}

char PreferredFolderDelimiter() { return '/'; }

bool FolderExists(const std::string& path) { return StatIs(path, S_IFDIR); }

// Only regular files: a pipe or a device in the config file's place would hang or flood a read.
bool FileExists(const std::string& path) { return StatIs(path, S_IFREG); }

bool PathExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

ErrorCode RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0 ? 0 : errno; }

ErrorCode CreatePrivateFolder(const std::string& path) {
    return mkdir(path.c_str(), S_IRWXU) == 0 ? 0 : errno;
}

ErrorCode RemoveFolder(const std::string& path) { return rmdir(path.c_str()) == 0 ? 0 : errno; }

bool CanKeepOwner(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || geteuid() == 0) {
        return true;
    }
    if (info.st_uid != geteuid()) {
        return false;
    }
    if (info.st_gid == getegid()) {
        return true;
    }
    const int count = getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    if (count < 0 || getgroups(count, groups.data()) < 0) {
        return false;
    }
    return std::find(groups.begin(), groups.end(), info.st_gid) != groups.end();
}

// A folder that refuses this user may lie on a file system that would refuse the administrator
// too; its own figures tell. One that counts no files at all (f_files 0) keeps no such count.
ErrorCode WhyNoRightsCanHelp(const std::string& folder, ErrorCode error) {
    if (error == EROFS || error == ENOSPC) {
        return error;
    }
    struct statvfs info {};
    if (statvfs(folder.empty() ? "." : folder.c_str(), &info) != 0) {
        return 0;
    }
    if ((info.f_flag & ST_RDONLY) != 0) {
        return EROFS;
    }
    return info.f_files > 0 && info.f_ffree == 0 ? ENOSPC : 0;
}

bool HasRoomForUsers(const std::string& folder, std::uint64_t size) {
    struct statvfs info {};
    if (statvfs(folder.empty() ? "." : folder.c_str(), &info) != 0) {
        return true;
    }
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize >= size;
}

ErrorCode ReplaceFileWith(const std::string& target, ExclusiveFile& target_file,
                          ExclusiveFile& source_file, const std::string& source) {
    const int renamed = rename(source.c_str(), target.c_str());
    const ErrorCode error = renamed == 0 ? 0 : errno;
    // Its bytes are on disk already; closing can tell nothing more.
    source_file.Close();
    target_file.Close();
    if (error != 0) {
        return error;
    }
    // The rename itself lives in the folder; without this a crash could bring the old name back.
    const int fd = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return 0;
}

std::string PartialFilePrefix(const std::string& target) {
    return FolderOf(target) + posix::PartialNamePrefix(NameOf(target));
}

void RemoveStalePartialFiles(const std::string& target) {
    const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        posix::RemoveStalePartialFiles(folder, NameOf(target));
        close(folder);
    }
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
    if (IsPrivateFolder(own)) {
        return 0;
    }
    // Someone else made that name first, as a folder or a link: never use theirs, and let them
    // block nothing either. A numbered name of our own is kept for the next save, so that saves
    // leave no trail of folders; only when others took every one does a random name serve once.
    for (int number = 1; number < kSpareTempFolders; ++number) {
        folder = own + "-" + std::to_string(number);
        if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            return errno;
        }
        if (IsPrivateFolder(folder)) {
            return 0;
        }
    }
    std::string fresh = own + "-XXXXXX";
    if (mkdtemp(fresh.data()) == nullptr) {
        return errno;
    }
    folder = fresh;
    return 0;
}

unsigned long ProcessNumber() { return static_cast<unsigned long>(getpid()); }

}  // namespace platform
