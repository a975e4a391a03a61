// Replaces a config file with a new one as the administrator, for a user whose own rights do not
// reach the file's folder:
//
//   pkexec syseditor-save-helper SOURCE TARGET
//
// SOURCE is the user's new file, TARGET the config file by its real path, both named system.cfg.
// The password prompt shows this command line, so the file replaced is exactly the one the
// administrator read there: the path is walked component by component, and a link anywhere along
// it, put there before or while the prompt waited, ends the save. The new bytes go into a file of
// our own beside the target, which takes the old file's owner, group, mode, ACL, extended
// attributes and file flags and then replaces the old file in one rename; the source is removed
// last. Whatever fails, the old file stays whole. Everything given to this program comes from the
// user and is checked as such: no shell, no link followed, nothing but a file named system.cfg
// replaced, and only files of the user who called pkexec are read.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/posix/descriptor_io.h"
#include "platform/posix/file_metadata.h"
#include "platform/posix/partial_files.h"

namespace {

constexpr int kFailed = 1;
constexpr int kRefused = 2;
constexpr int kNameAttempts = 100;
// The one name this program replaces: a config editor's helper has no business with any other.
constexpr std::string_view kConfigName = "system.cfg";
// Far above any user number, and short enough that no text of digits can overflow while read.
constexpr std::size_t kMaxUidDigits = 10;

// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    void reset(int fd) {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = fd;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

int Report(int status, const std::string& what, int error = 0) {
    std::fprintf(stderr, "syseditor-save-helper: %s%s%s\n", what.c_str(), error != 0 ? ": " : "",
                 error != 0 ? std::strerror(error) : "");
    return status;
}

// The user who called pkexec, as pkexec tells it: decimal digits and nothing else, no sign, blank
// or leading zero, so that exactly one text names each user.
bool CallerFromEnvironment(uid_t& caller) {
    const char* text = std::getenv("PKEXEC_UID");
    if (text == nullptr) {
        return false;
    }
    const std::string_view digits = text;
    if (digits.empty() || digits.size() > kMaxUidDigits ||
        digits.find_first_not_of("0123456789") != std::string_view::npos ||
        (digits.size() > 1 && digits[0] == '0')) {
        return false;
    }
    unsigned long long value = 0;
    for (const char digit : digits) {
        value = value * 10 + static_cast<unsigned long long>(digit - '0');
    }
    if (value != static_cast<uid_t>(value) || static_cast<uid_t>(value) == static_cast<uid_t>(-1)) {
        return false;
    }
    caller = static_cast<uid_t>(value);
    return true;
}

// A path the prompt showed as it is: absolute, its components plain names (no empty one, no "."
// or ".."), no control character that could hide part of it from the reader.
bool IsPlainAbsolutePath(const std::string& path) {
    if (path.size() < 2 || path[0] != '/' || path.back() == '/' ||
        path.find("//") != std::string::npos || path.find("/./") != std::string::npos ||
        path.find("/../") != std::string::npos || path.ends_with("/.") || path.ends_with("/..")) {
        return false;
    }
    for (const char c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

// Splits an absolute path into its folder and a plain name, which must be neither "." nor "..".
bool SplitPath(const std::string& path, std::string& folder, std::string& name) {
    const std::string::size_type slash = path.rfind('/');
    if (path.empty() || path[0] != '/' || slash == std::string::npos) {
        return false;
    }
    folder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
    return !name.empty() && name != "." && name != "..";
}

bool SameFile(const struct stat& left, const struct stat& right) {
    return left.st_dev == right.st_dev && left.st_ino == right.st_ino;
}

bool NameStillLeadsTo(int folder, const std::string& name, const struct stat& file) {
    struct stat now {};
    return fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, file);
}

int CopyBytes(int from, int to) {
    return platform::posix::ReadToEnd(from, [to](std::string_view chunk) {
        return platform::posix::WriteAll(to, chunk.data(), chunk.size());
    });
}

// Opens a regular file for reading, looking before opening so that no device or pipe is ever
// opened, and after, so that what was opened is what was looked at. -1 with errno set: EINVAL
// for anything but a regular file, ELOOP for a link.
int OpenRegularFile(int folder, const std::string& name, struct stat& info) {
    struct stat seen {};
    if (fstatat(folder, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0) {
        return -1;
    }
    if (!S_ISREG(seen.st_mode)) {
        errno = S_ISLNK(seen.st_mode) ? ELOOP : EINVAL;
        return -1;
    }
    const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !SameFile(info, seen)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// The user's new file: a regular file of their own in a folder of their own, so that reading and
// later removing it does nothing the user could not do alike.
struct Source {
    Descriptor folder;
    Descriptor file;
    std::string name;
    struct stat info {};
};

int OpenSource(const std::string& path, uid_t caller, Source& source) {
    std::string folder_path;
    if (!IsPlainAbsolutePath(path) || !SplitPath(path, folder_path, source.name)) {
        return Report(kRefused, "the new file must be given by its real, absolute path");
    }
    if (source.name != kConfigName) {
        return Report(kRefused, "the new file must be named system.cfg, not " + source.name);
    }
    source.folder.reset(open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat folder_info {};
    if (!source.folder.valid() || fstat(source.folder.get(), &folder_info) != 0) {
        return Report(kFailed, "cannot open the new file's folder", errno);
    }
    if (folder_info.st_uid != caller) {
        return Report(kRefused, "the new file's folder does not belong to the caller");
    }
    source.file.reset(OpenRegularFile(source.folder.get(), source.name, source.info));
    if (!source.file.valid()) {
        return Report(kRefused, "the new file is no regular file that can be read", errno);
    }
    if (source.info.st_uid != caller) {
        return Report(kRefused, "the new file does not belong to the caller");
    }
    return 0;
}

// The config file: its folder, its name there and the open file.
struct Target {
    Descriptor folder;
    Descriptor file;
    std::string name;
};

bool IsPrivilegedProgram(int fd, const struct stat& info) {
    const bool set_id = (info.st_mode & S_ISUID) != 0 ||
                        ((info.st_mode & S_ISGID) != 0 && (info.st_mode & S_IXGRP) != 0);
    return set_id || fgetxattr(fd, "security.capability", nullptr, 0) >= 0;
}

// Opens each folder of the path from the root down without following a link, so that what is
// opened is the path as given, whatever is swapped in along it meanwhile.
int OpenFolderByRealPath(const std::string& path, Descriptor& folder) {
    folder.reset(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::string::size_type start = 1;
    for (std::string::size_type slash; (slash = path.find('/', start)) != std::string::npos;
         start = slash + 1) {
        const std::string component = path.substr(start, slash - start);
        const int next = openat(folder.get(), component.c_str(),
                                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            const int error = errno;
            if (error == ELOOP || error == ENOTDIR) {
                return Report(kRefused, path.substr(0, slash) +
                                            " is a link or no folder, so the path is not the "
                                            "config file's real path; nothing was replaced");
            }
            return Report(kFailed, "cannot open the folder " + path.substr(0, slash), error);
        }
        folder.reset(next);
    }
    return 0;
}

int OpenTarget(const std::string& path, Target& target) {
    if (!IsPlainAbsolutePath(path)) {
        return Report(kRefused, "the config file must be given by its real, absolute path");
    }
    target.name = path.substr(path.rfind('/') + 1);
    if (target.name != kConfigName) {
        return Report(kRefused, "only a file named system.cfg is replaced, not " + path);
    }
    if (const int status = OpenFolderByRealPath(path, target.folder)) {
        return status;
    }
    struct stat info {};
    target.file.reset(OpenRegularFile(target.folder.get(), target.name, info));
    if (!target.file.valid()) {
        if (errno == ELOOP) {
            return Report(kRefused, path + " is a link, not the config file itself");
        }
        return Report(kRefused, "the config file is no regular file that can be read", errno);
    }
    // Another name of the file may sit in a folder of the user's, where the copy would keep the
    // file's owner and set-id bits beside bytes of the user's choosing.
    if (info.st_nlink != 1) {
        return Report(kRefused, "the config file has other names");
    }
    // A config file is never a program: the copy would carry the rights of a set-id program or
    // a file capability over to bytes of the user's choosing.
    if (IsPrivilegedProgram(target.file.get(), info)) {
        return Report(kRefused, "the config file is a program that runs with special rights");
    }
    // Like every opener of the config file, wait for nobody: a program holding it keeps it.
    if (flock(target.file.get(), LOCK_EX | LOCK_NB) != 0) {
        return Report(kFailed, "the config file is in use", errno);
    }
    return 0;
}

// A new file of our own beside the target, locked so that no other save's sweep removes it.
int CreatePartial(const Target& target, std::string& name) {
    const std::string prefix = platform::posix::PartialNamePrefix(target.name) +
                               std::to_string(static_cast<unsigned long>(getpid())) + "-";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = prefix + std::to_string(attempt);
        const int fd =
            openat(target.folder.get(), name.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return -errno;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && platform::posix::IsStillLinked(fd)) {
            return fd;
        }
        close(fd);
    }
    return -EEXIST;
}

int FillPartial(const Source& source, const Target& target, int partial) {
    if (const int error = CopyBytes(source.file.get(), partial)) {
        return Report(kFailed, "cannot write the new config file", error);
    }
    if (const int error = platform::posix::CopyFileMetadata(target.file.get(), partial)) {
        return Report(kFailed, "cannot give the new config file the old one's rights", error);
    }
    if (fsync(partial) != 0) {
        return Report(kFailed, "cannot write the new config file to disk", errno);
    }
    return 0;
}

int Replace(const Source& source, const Target& target) {
    platform::posix::RemoveStalePartialFiles(target.folder.get(), target.name);
    std::string partial_name;
    const int created = CreatePartial(target, partial_name);
    if (created < 0) {
        return Report(kFailed, "cannot create the new config file", -created);
    }
    const Descriptor partial(created);
    struct stat old_info {};
    fstat(target.file.get(), &old_info);
    int status = FillPartial(source, target, partial.get());
    if (status == 0 && !NameStillLeadsTo(target.folder.get(), target.name, old_info)) {
        status = Report(kFailed, "the config file was replaced meanwhile");
    }
    if (status == 0 && renameat(target.folder.get(), partial_name.c_str(), target.folder.get(),
                                target.name.c_str()) != 0) {
        status = Report(kFailed, "cannot put the new config file in place", errno);
    }
    if (status != 0) {
        unlinkat(target.folder.get(), partial_name.c_str(), 0);
        return status;
    }
    // The rename lives in the folder; without this a crash could bring the old file back.
    fsync(target.folder.get());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit must fail the write, leaving the old file, not kill us halfway.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc != 3) {
        return Report(kRefused, "usage: syseditor-save-helper NEW-FILE CONFIG-FILE");
    }
    uid_t caller = 0;
    if (!CallerFromEnvironment(caller)) {
        return Report(kRefused, "to be run through pkexec");
    }
    Source source;
    if (const int status = OpenSource(argv[1], caller, source)) {
        return status;
    }
    Target target;
    if (const int status = OpenTarget(argv[2], target)) {
        return status;
    }
    if (const int status = Replace(source, target)) {
        return status;
    }
    // Only the file that was read goes, even if its name was reused meanwhile.
    if (NameStillLeadsTo(source.folder.get(), source.name, source.info)) {
        unlinkat(source.folder.get(), source.name.c_str(), 0);
    }
    return 0;
}
