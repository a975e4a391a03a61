// Replaces a config file with a new one as the administrator, for a user whose own rights do not
// reach the file's folder:
//
//   pkexec syseditor-save-helper SOURCE TARGET DEVICE:INODE:SHA256
//
// SOURCE is the user's new file, TARGET the config file by its real path, both named system.cfg;
// the last argument is the config file as the user last read it. The password prompt shows this
// command line, so the file replaced is exactly the one the administrator read there: both paths
// must read as they are (well-formed UTF-8 without control, format or separator characters), the
// path is walked component by component, and a link anywhere along it, put there before or while
// the prompt waited, ends the save. The helper reaches no further than the user: each folder on
// the way must be one the user may search, and the config file one the user may read, which it
// checks with the user's rights as its effective ids only (the real ids stay root's, so that the
// user may not signal it). Holding the writers' lock, it replaces the file only if it still is the
// file the user read, with the same bytes (exit status kHelperFoundFileChanged otherwise), and
// only with exactly the bytes it checked, within the config files' ceiling, written into the room
// the file system leaves users (as the user, so never root's reserve). The new bytes go into a file
// of our own beside the target, which takes the old file's owner, group, mode, ACL, extended
// attributes and file flags and then replaces the old file in one rename; the source is removed
// last. Whatever fails, and whenever the helper is interrupted, the old file stays whole and our
// file goes. Everything given to this program comes from the user and is checked as such: no
// shell, no link followed, nothing but a file named system.cfg replaced, and only files of the
// user who called pkexec are read. It tells what went wrong in the language that pkexec's
// environment names, from the catalogues compiled in: the environment only picks one of them.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/plain_path.h"
#include "platform/posix/descriptor_io.h"
#include "platform/posix/file_metadata.h"
#include "platform/posix/partial_files.h"
#include "platform/posix/standard_descriptors.h"
#include "platform/posix/writer_lock.h"
#include "platform/save_helper_protocol.h"
#include "platform/sha256.h"
#include "platform/unique_names.h"
#include "platform/user_languages.h"
#include "translations/built_in_catalogues.h"
#include "translations/catalogue.h"

namespace {

using platform::kHelperFailed;
using platform::kHelperFoundFileChanged;
using platform::kHelperRefused;
using platform::kMaxConfigBytes;
using translations::Catalogue;
using translations::Format;

constexpr int kFailed = kHelperFailed;
constexpr int kRefused = kHelperRefused;
// How long another save of ours may keep the config file's writers' lock before we give up.
constexpr std::chrono::milliseconds kLockPatience{10000};
constexpr std::string_view kConfigName = platform::kHelperFileName;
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

// The helper's one line to whoever ran pkexec, `text` whole in the user's language.
int Report(int status, const std::string& text) {
    std::fprintf(stderr, "syseditor-save-helper: %s\n", text.c_str());
    return status;
}

// `pattern` with the system's words for `error` as its last argument.
int ReportError(int status, std::string_view pattern, int error) {
    return Report(status, Format(pattern, {std::strerror(error)}));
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

// A path given as the file's own: absolute, its components plain names (no empty one, no "."
// or "..").
bool IsPlainAbsolutePath(const std::string& path) {
    return path.size() >= 2 && path[0] == '/' && path.back() != '/' &&
           path.find("//") == std::string::npos && path.find("/./") == std::string::npos &&
           path.find("/../") == std::string::npos && !path.ends_with("/.") &&
           !path.ends_with("/..");
}

// A path that the administrator read in the prompt as it is: nothing in it hides part of it or
// makes it look like another. 0, or the refusal, naming the first character that would.
// `is_config`: the path is the config file's, else the new file's.
int CheckReadsAsItIs(const Catalogue& catalogue, const std::string& path, bool is_config) {
    const std::optional<platform::UnplainCharacter> character =
        platform::FirstUnplainCharacter(path);
    if (!character) {
        return 0;
    }
    char code[16];
    std::snprintf(code, sizeof code, character->not_utf8 ? "0x%02X" : "U+%04X",
                  static_cast<unsigned>(character->code));
    std::string_view pattern;
    if (character->not_utf8) {
        pattern = is_config ? catalogue.Translate(
                                  // TRANSLATORS: %s is a byte's value ("0xFF").
                                  "the config file's path holds the byte %s, which is not UTF-8, "
                                  "which the password prompt does not show as it is; nothing was "
                                  "replaced")
                            : catalogue.Translate(
                                  // TRANSLATORS: %s is a byte's value ("0xFF").
                                  "the new file's path holds the byte %s, which is not UTF-8, "
                                  "which the password prompt does not show as it is; nothing was "
                                  "replaced");
    } else {
        pattern = is_config ? catalogue.Translate(
                                  // TRANSLATORS: %s is a character's code point ("U+202E").
                                  "the config file's path holds %s, which the password prompt "
                                  "does not show as it is; nothing was replaced")
                            : catalogue.Translate(
                                  // TRANSLATORS: %s is a character's code point ("U+202E").
                                  "the new file's path holds %s, which the password prompt does "
                                  "not show as it is; nothing was replaced");
    }
    return Report(kRefused, Format(pattern, {code}));
}

// The file the caller read: the device and inode numbers, and the SHA-256 of its bytes.
using ExpectedFile = platform::ReplacedFile;

// The user who called pkexec, with the groups the system gives them.
struct Caller {
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<gid_t> groups;
};

bool FindCaller(uid_t uid, Caller& caller) {
    const passwd* account = getpwuid(uid);
    if (account == nullptr) {
        return false;
    }
    caller.uid = uid;
    caller.gid = account->pw_gid;
    int count = 64;
    caller.groups.resize(static_cast<std::size_t>(count));
    if (getgrouplist(account->pw_name, account->pw_gid, caller.groups.data(), &count) < 0) {
        caller.groups.resize(static_cast<std::size_t>(count));
        if (getgrouplist(account->pw_name, account->pw_gid, caller.groups.data(), &count) < 0) {
            return false;
        }
    }
    caller.groups.resize(static_cast<std::size_t>(count));
    return true;
}

// The caller's rights, as the effective ids only: while this lives, the kernel opens, checks and
// allocates room as it would for the caller, never into root's reserve, while the real and saved
// ids stay root's, so that the caller may never signal us.
class ActingAsCaller {
public:
    explicit ActingAsCaller(const Caller& caller) {
        const int own_count = getgroups(0, nullptr);
        own_groups_.resize(static_cast<std::size_t>(own_count > 0 ? own_count : 0));
        if (own_count < 0 || getgroups(own_count, own_groups_.data()) < 0) {
            return;
        }
        active_ = setgroups(caller.groups.size(), caller.groups.data()) == 0 &&
                  setresgid(static_cast<gid_t>(-1), caller.gid, static_cast<gid_t>(-1)) == 0 &&
                  setresuid(static_cast<uid_t>(-1), caller.uid, static_cast<uid_t>(-1)) == 0;
    }
    ~ActingAsCaller() {
        static_cast<void>(!setresuid(static_cast<uid_t>(-1), 0, static_cast<uid_t>(-1)));
        static_cast<void>(!setresgid(static_cast<gid_t>(-1), 0, static_cast<gid_t>(-1)));
        static_cast<void>(!setgroups(own_groups_.size(), own_groups_.data()));
    }
    ActingAsCaller(const ActingAsCaller&) = delete;
    ActingAsCaller& operator=(const ActingAsCaller&) = delete;

    bool active() const { return active_; }

private:
    std::vector<gid_t> own_groups_;
    bool active_ = false;
};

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

// Opens a regular file for reading, looking before opening so that no device or pipe is ever
// opened, and after, so that what was opened is what was looked at. -1 with errno set: EINVAL
// for anything but a regular file, ELOOP for a link, ESTALE when the name led to another file by
// the time it was opened.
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
        const bool swapped = S_ISREG(info.st_mode) && !SameFile(info, seen);
        close(fd);
        errno = swapped ? ESTALE : EINVAL;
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

int OpenSource(const Catalogue& catalogue, const std::string& path, uid_t caller, Source& source) {
    if (const int status = CheckReadsAsItIs(catalogue, path, false)) {
        return status;
    }
    std::string folder_path;
    if (!IsPlainAbsolutePath(path) || !SplitPath(path, folder_path, source.name)) {
        return Report(kRefused, std::string(catalogue.Translate(
                                    "the new file must be given by its real, absolute path")));
    }
    if (source.name != kConfigName) {
        return Report(kRefused,
                      Format(catalogue.Translate(
                                 // TRANSLATORS: %s is the name the new file was given instead.
                                 "the new file must be named system.cfg, not %s"),
                             {source.name}));
    }
    source.folder.reset(open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat folder_info {};
    if (!source.folder.valid() || fstat(source.folder.get(), &folder_info) != 0) {
        return ReportError(kFailed,
                           catalogue.Translate(
                               // TRANSLATORS: %s is the system's words for why.
                               "cannot open the new file's folder: %s"),
                           errno);
    }
    if (folder_info.st_uid != caller) {
        return Report(kRefused, std::string(catalogue.Translate(
                                    "the new file's folder does not belong to the caller")));
    }
    source.file.reset(OpenRegularFile(source.folder.get(), source.name, source.info));
    if (!source.file.valid()) {
        return ReportError(kRefused,
                           catalogue.Translate(
                               // TRANSLATORS: %s is the system's words for why.
                               "the new file is no regular file that can be read: %s"),
                           errno);
    }
    if (source.info.st_uid != caller) {
        return Report(
            kRefused,
            std::string(catalogue.Translate("the new file does not belong to the caller")));
    }
    if (static_cast<std::uint64_t>(source.info.st_size) > kMaxConfigBytes) {
        return Report(kRefused, std::string(catalogue.Translate(
                                    "the new file holds more than 64 MiB, far more than any "
                                    "system.cfg; nothing was replaced")));
    }
    return 0;
}

// The config file: its folder, its name there and the open file.
struct Target {
    Descriptor folder;
    Descriptor file;
    std::string name;
    struct stat info {};
};

bool IsPrivilegedProgram(int fd, const struct stat& info) {
    const bool set_id = (info.st_mode & S_ISUID) != 0 ||
                        ((info.st_mode & S_ISGID) != 0 && (info.st_mode & S_IXGRP) != 0);
    return set_id || fgetxattr(fd, "security.capability", nullptr, 0) >= 0;
}

// Whether the caller may search the open folder `folder`, asked of the folder itself, not of a
// path that could lead elsewhere by now. Needs ActingAsCaller.
int CheckCallerSearches(const Catalogue& catalogue, int folder, const std::string& path) {
    if (faccessat(folder, ".", X_OK, AT_EACCESS) != 0) {
        return Report(kRefused,
                      Format(catalogue.Translate(
                                 // TRANSLATORS: %s is a folder's path.
                                 "the user who asked may not enter %s, so could never have read a "
                                 "config file there; nothing was replaced"),
                             {path}));
    }
    return 0;
}

// Opens each folder of the path from the root down without following a link, so that what is
// opened is the path as given, whatever is swapped in along it meanwhile; each must be one the
// caller may search. Opened as places only, since the caller may search a folder it may not list.
int OpenFolderByRealPath(const Catalogue& catalogue, const std::string& path, Descriptor& folder) {
    folder.reset(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (const int status = CheckCallerSearches(catalogue, folder.get(), "/")) {
        return status;
    }
    std::string::size_type start = 1;
    for (std::string::size_type slash; (slash = path.find('/', start)) != std::string::npos;
         start = slash + 1) {
        const std::string component = path.substr(start, slash - start);
        const int next =
            openat(folder.get(), component.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            const int error = errno;
            if (error == ELOOP || error == ENOTDIR) {
                return Report(kRefused,
                              Format(catalogue.Translate(
                                         // TRANSLATORS: %s is a path on the way to the config
                                         // file.
                                         "%s is a link or no folder, so the path is not the config "
                                         "file's real path; nothing was replaced"),
                                     {path.substr(0, slash)}));
            }
            return Report(kFailed, Format(catalogue.Translate(
                                              // TRANSLATORS: %1$s is a folder's path, %2$s the
                                              // system's words for why.
                                              "cannot open the folder %1$s: %2$s"),
                                          {path.substr(0, slash), std::strerror(error)}));
        }
        folder.reset(next);
        if (const int status =
                CheckCallerSearches(catalogue, folder.get(), path.substr(0, slash))) {
            return status;
        }
    }
    return 0;
}

// The file the user read is not there any more, whether another save (a second helper, the user's
// own) put a new file in place while this one was being opened or a program that takes no lock
// of ours wrote it since: for the user to read again, never a refusal.
int ReportChangedSinceRead(const Catalogue& catalogue) {
    return Report(kHelperFoundFileChanged,
                  std::string(catalogue.Translate(
                      "the config file was changed since it was read; nothing was replaced")));
}

int ReportCallerMayNotRead(const Catalogue& catalogue, const std::string& path) {
    return Report(kRefused, Format(catalogue.Translate(
                                       // TRANSLATORS: %s is the config file's path.
                                       "the user who asked may not read %s, so could never have "
                                       "loaded it; nothing was replaced"),
                                   {path}));
}

// Checks what it can with the caller's rights, which it needs (ActingAsCaller). The folder is open
// as a place only.
int OpenTarget(const Catalogue& catalogue, const std::string& path, Target& target) {
    if (const int status = CheckReadsAsItIs(catalogue, path, true)) {
        return status;
    }
    if (!IsPlainAbsolutePath(path)) {
        return Report(kRefused, std::string(catalogue.Translate(
                                    "the config file must be given by its real, absolute path")));
    }
    target.name = path.substr(path.rfind('/') + 1);
    if (target.name != kConfigName) {
        return Report(kRefused, Format(catalogue.Translate(
                                           // TRANSLATORS: %s is the path the user gave.
                                           "only a file named system.cfg is replaced, not %s"),
                                       {path}));
    }
    if (const int status = OpenFolderByRealPath(catalogue, path, target.folder)) {
        return status;
    }
    struct stat& info = target.info;
    target.file.reset(OpenRegularFile(target.folder.get(), target.name, info));
    if (!target.file.valid()) {
        if (errno == ELOOP) {
            return Report(kRefused, Format(catalogue.Translate(
                                               // TRANSLATORS: %s is the path the user gave.
                                               "%s is a link, not the config file itself"),
                                           {path}));
        }
        if (errno == EACCES) {
            return ReportCallerMayNotRead(catalogue, path);
        }
        if (errno == ESTALE) {
            return ReportChangedSinceRead(catalogue);
        }
        return ReportError(kRefused,
                           catalogue.Translate(
                               // TRANSLATORS: %s is the system's words for why.
                               "the config file is no regular file that can be read: %s"),
                           errno);
    }
    if (info.st_nlink == 0) {
        return ReportChangedSinceRead(catalogue);
    }
    // Another name of the file may sit in a folder of the user's, where the copy would keep the
    // file's owner and set-id bits beside bytes of the user's choosing.
    if (info.st_nlink != 1) {
        return Report(kRefused,
                      std::string(catalogue.Translate("the config file has other names")));
    }
    // A config file is never a program: the copy would carry the rights of a set-id program or
    // a file capability over to bytes of the user's choosing.
    if (IsPrivilegedProgram(target.file.get(), info)) {
        return Report(kRefused, std::string(catalogue.Translate(
                                    "the config file is a program that runs with special rights")));
    }
    if (faccessat(target.folder.get(), target.name.c_str(), R_OK,
                  AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
        return ReportCallerMayNotRead(catalogue, path);
    }
    if (!NameStillLeadsTo(target.folder.get(), target.name, info)) {
        return ReportChangedSinceRead(catalogue);
    }
    return 0;
}

// Whatever ends us while a file of ours stands beside the config file (the user's Ctrl+C, a closed
// terminal, a stop) and however the save ends, one path removes them: the new file unless it took
// the config file's place, and the writers' lock file, removed before its lock is let go, as every
// holder does. Both lie in the folder held open here, set before any file of ours is made. Each
// name is set, with the ending signals held, in the same step that creates its file, so that no
// signal finds a file of ours not yet named here; only async-signal-safe calls touch them.
volatile sig_atomic_t g_own_folder = -1;
volatile sig_atomic_t g_lock = -1;
char g_partial_name[NAME_MAX + 1];
char g_lock_name[NAME_MAX + 1];

void RemoveOwnFiles() {
    const int folder = g_own_folder;
    if (folder < 0) {
        return;
    }
    if (g_partial_name[0] != '\0') {
        unlinkat(folder, g_partial_name, 0);
        g_partial_name[0] = '\0';
    }
    if (g_lock >= 0) {
        unlinkat(folder, g_lock_name, 0);
        close(g_lock);
        g_lock = -1;
    }
    close(folder);
    g_own_folder = -1;
}

extern "C" void RemoveOwnFilesAndExit(int) {
    // The signal may come while the copy runs with the caller's rights, which reach no file of
    // ours: root's are taken back first, by the raw call, which is safe in a handler.
    syscall(SYS_setresuid, -1, 0, -1);
    RemoveOwnFiles();
    _exit(kFailed);
}

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveOwnFilesWhenEnded() {
    struct sigaction action {};
    action.sa_handler = RemoveOwnFilesAndExit;
    sigfillset(&action.sa_mask);
    for (const int signal : kEndingSignals) {
        sigaction(signal, &action, nullptr);
    }
}

// Keeps the ending signals waiting while the names change hands.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kEndingSignals) {
            sigaddset(&held, signal);
        }
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t before_{};
};

void SetName(char* slot, const std::string& name) {
    std::snprintf(slot, NAME_MAX + 1, "%s", name.c_str());
}

// Who owns the file `name` in `folder`, for a message: the account's name and number.
std::string OwnerOf(const Catalogue& catalogue, int folder, const std::string& name) {
    struct stat info {};
    if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        // TRANSLATORS: who owns a lock file that is gone.
        return std::string(catalogue.Translate("nobody now"));
    }
    const passwd* account = getpwuid(info.st_uid);
    const std::string number = "uid " + std::to_string(info.st_uid);
    return account != nullptr ? std::string(account->pw_name) + " (" + number + ")" : number;
}

// Takes the config file's writers' lock the way every save of ours takes it, one attempt at a time
// with the ending signals held, so that the lock file is named for RemoveOwnFiles as it is made.
int TakeLock(const Catalogue& catalogue, const Target& target, const std::string& path) {
    const std::string name = platform::posix::WriterLockName(target.name);
    const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
    for (;;) {
        int error = 0;
        {
            const EndingSignalsHeld held;
            const int lock = platform::posix::TakeWriterLock(
                target.folder.get(), target.name, target.info, std::chrono::milliseconds(0));
            if (lock >= 0) {
                SetName(g_lock_name, name);
                g_lock = lock;
                return 0;
            }
            error = -lock;
        }
        // Something no writer made, which cannot be removed, holds the name: no writer can
        // take the lock, and the comparison with what the caller read still keeps others' changes.
        if (error == EPERM) {
            return 0;
        }
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            const std::string lock_path = path.substr(0, path.rfind('/') + 1) + name;
            const std::string owner = OwnerOf(catalogue, target.folder.get(), name);
            if (error == EWOULDBLOCK) {
                return Report(kFailed,
                              Format(catalogue.Translate(
                                         // TRANSLATORS: %1$s is the lock file's path, %2$s its
                                         // owner ("alice (uid 1000)").
                                         "cannot take the writers' lock %1$s, which belongs to "
                                         "%2$s: another save holds it"),
                                     {lock_path, owner}));
            }
            return Report(kFailed, Format(catalogue.Translate(
                                              // TRANSLATORS: %1$s is the lock file's path, %2$s
                                              // its owner ("alice (uid 1000)"), %3$s the system's
                                              // words for why.
                                              "cannot take the writers' lock %1$s, which belongs "
                                              "to %2$s: %3$s"),
                                          {lock_path, owner, std::strerror(error)}));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A new file of our own beside the target, locked so that no other save's sweep removes it, and
// named for RemoveOwnFiles as it is made.
int CreatePartial(const Target& target) {
    const std::string prefix = platform::posix::PartialNamePrefix(target.name) +
                               std::to_string(static_cast<unsigned long>(getpid())) + "-";
    for (int attempt = 0; attempt < platform::kNameAttempts; ++attempt) {
        const std::string name = prefix + std::to_string(attempt);
        const EndingSignalsHeld held;
        const int fd =
            openat(target.folder.get(), name.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return -errno;
        }
        SetName(g_partial_name, name);
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && platform::posix::IsStillLinked(fd)) {
            return fd;
        }
        close(fd);
        // Another save's sweep removed it before it was locked: the name may be another's by now.
        g_partial_name[0] = '\0';
    }
    return -EEXIST;
}

// Copies exactly the `size` bytes that were checked, as the caller, so that the kernel keeps
// root's reserve out of reach while it writes. A source that holds more or fewer by now was
// changed while it was copied, and is refused.
int CopyCheckedBytes(const Catalogue& catalogue, const Source& source, const Caller& caller,
                     int partial) {
    const std::uint64_t size = static_cast<std::uint64_t>(source.info.st_size);
    const ActingAsCaller acting(caller);
    if (!acting.active()) {
        return Report(kFailed, std::string(catalogue.Translate(
                                   "cannot write the new config file with the caller's rights")));
    }
    std::vector<char> buffer(64 * 1024);
    std::uint64_t copied = 0;
    for (;;) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - copied + 1));
        const ssize_t got = read(source.file.get(), buffer.data(), wanted);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ReportError(kFailed,
                               catalogue.Translate(
                                   // TRANSLATORS: %s is the system's words for why.
                                   "cannot read the new file: %s"),
                               errno);
        }
        if (got == 0) {
            break;
        }
        copied += static_cast<std::uint64_t>(got);
        if (copied > size) {
            return Report(kRefused, std::string(catalogue.Translate(
                                        "the new file grew while it was copied; nothing was "
                                        "replaced")));
        }
        if (const int error =
                platform::posix::WriteAll(partial, buffer.data(), static_cast<std::size_t>(got))) {
            if (error == ENOSPC || error == EDQUOT) {
                return Report(kRefused, std::string(catalogue.Translate(
                                            "the new file does not fit in the room its file "
                                            "system leaves users; nothing was replaced")));
            }
            return ReportError(kFailed,
                               catalogue.Translate(
                                   // TRANSLATORS: %s is the system's words for why.
                                   "cannot write the new config file: %s"),
                               error);
        }
    }
    if (copied != size) {
        return Report(kRefused, std::string(catalogue.Translate(
                                    "the new file shrank while it was copied; nothing was "
                                    "replaced")));
    }
    return 0;
}

int FillPartial(const Catalogue& catalogue, const Source& source, const Caller& caller,
                const Target& target, int partial) {
    if (const int status = CopyCheckedBytes(catalogue, source, caller, partial)) {
        return status;
    }
    if (const int error = platform::posix::CopyFileMetadata(target.file.get(), partial)) {
        return ReportError(kFailed,
                           catalogue.Translate(
                               // TRANSLATORS: %s is the system's words for why.
                               "cannot give the new config file the old one's rights: %s"),
                           error);
    }
    if (fsync(partial) != 0) {
        return ReportError(kFailed,
                           catalogue.Translate(
                               // TRANSLATORS: %s is the system's words for why.
                               "cannot write the new config file to disk: %s"),
                           errno);
    }
    return 0;
}

// Whether the config file is still the one the caller read: the same file, with the same bytes.
bool StillAsRead(const Target& target, const ExpectedFile& expected) {
    struct stat now {};
    if (fstat(target.file.get(), &now) != 0 ||
        !NameStillLeadsTo(target.folder.get(), target.name, now) ||
        static_cast<std::uint64_t>(now.st_dev) != expected.file.volume ||
        static_cast<std::uint64_t>(now.st_ino) != expected.file.index ||
        static_cast<std::uint64_t>(now.st_size) > kMaxConfigBytes ||
        lseek(target.file.get(), 0, SEEK_SET) != 0) {
        return false;
    }
    platform::Sha256 hash;
    const int error =
        platform::posix::ReadToEnd(target.file.get(), [&hash](std::string_view chunk) {
            hash.Add(chunk.data(), chunk.size());
            return 0;
        });
    return error == 0 && hash.HexDigest() == expected.sha256;
}

// Root's reserve stays for root's own needs: the new file must fit in what users may still take
// (the old file's blocks come free only after the swap). Told before the lock is waited for; the
// copy keeps to it whatever takes room meanwhile.
int CheckRoom(const Catalogue& catalogue, const Source& source, const Target& target) {
    struct statvfs room {};
    if (fstatvfs(target.folder.get(), &room) != 0) {
        return ReportError(kFailed,
                           catalogue.Translate(
                               // TRANSLATORS: %s is the system's words for why.
                               "cannot tell the room left beside the config file: %s"),
                           errno);
    }
    const std::uint64_t free_for_users = static_cast<std::uint64_t>(room.f_bavail) * room.f_frsize;
    if (static_cast<std::uint64_t>(source.info.st_size) > free_for_users) {
        return Report(
            kRefused,
            Format(catalogue.Translate(
                       // TRANSLATORS: %1$s is the new file's size in bytes, %2$s the
                       // bytes that its file system leaves users.
                       "the new file takes %1$s bytes, more than the %2$s its file "
                       "system leaves users; nothing was replaced"),
                   {std::to_string(source.info.st_size), std::to_string(free_for_users)}));
    }
    return 0;
}

int Replace(const Catalogue& catalogue, const Source& source, const Caller& caller,
            const Target& target, const std::string& path, const ExpectedFile& expected) {
    if (const int status = CheckRoom(catalogue, source, target)) {
        return status;
    }
    // Open for RemoveOwnFiles however the save ends.
    g_own_folder = fcntl(target.folder.get(), F_DUPFD_CLOEXEC, 0);
    if (g_own_folder < 0) {
        return ReportError(kFailed,
                           catalogue.Translate(
                               // TRANSLATORS: %s is the system's words for why.
                               "cannot keep the config file's folder open: %s"),
                           errno);
    }
    if (const int status = TakeLock(catalogue, target, path)) {
        return status;
    }
    if (!StillAsRead(target, expected)) {
        return ReportChangedSinceRead(catalogue);
    }
    platform::posix::RemoveStalePartialFiles(target.folder.get(), target.name);
    const int created = CreatePartial(target);
    if (created < 0) {
        return ReportError(kFailed,
                           catalogue.Translate(
                               // TRANSLATORS: %s is the system's words for why.
                               "cannot create the new config file: %s"),
                           -created);
    }
    const Descriptor partial(created);
    if (const int status = FillPartial(catalogue, source, caller, target, partial.get())) {
        return status;
    }
    if (!NameStillLeadsTo(target.folder.get(), target.name, target.info)) {
        return ReportChangedSinceRead(catalogue);
    }
    {
        const EndingSignalsHeld held;
        if (renameat(target.folder.get(), g_partial_name, target.folder.get(),
                     target.name.c_str()) != 0) {
            return ReportError(kFailed,
                               catalogue.Translate(
                                   // TRANSLATORS: %s is the system's words for why.
                                   "cannot put the new config file in place: %s"),
                               errno);
        }
        g_partial_name[0] = '\0';
    }
    // The rename lives in the folder; without this a crash could bring the old file back.
    const Descriptor listing(openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listing.valid()) {
        fsync(listing.get());
    }
    return 0;
}

int Save(const Catalogue& catalogue, int argc, char** argv) {
    if (argc != platform::kHelperArgumentCount) {
        return Report(kRefused, Format(catalogue.Translate(
                                           // TRANSLATORS: %s is how the helper is run, typed as
                                           // it is.
                                           "usage: %s"),
                                       {"syseditor-save-helper NEW-FILE CONFIG-FILE "
                                        "DEVICE:INODE:SHA256"}));
    }
    uid_t caller_uid = 0;
    if (!CallerFromEnvironment(caller_uid)) {
        // TRANSLATORS: pkexec is the program that runs another with an administrator's rights.
        return Report(kRefused, std::string(catalogue.Translate("to be run through pkexec")));
    }
    const std::optional<ExpectedFile> expected =
        platform::ParseExpectedFileArgument(argv[platform::kHelperExpectedFileArgument]);
    if (!expected) {
        return Report(kRefused, std::string(catalogue.Translate(
                                    // TRANSLATORS: DEVICE:INODE:SHA256 is typed as it is.
                                    "the config file as it was read must be given as "
                                    "DEVICE:INODE:SHA256")));
    }
    Caller caller;
    if (!FindCaller(caller_uid, caller)) {
        return Report(kRefused, std::string(catalogue.Translate(
                                    "the user who asked has no account to check rights with")));
    }
    Source source;
    if (const int status =
            OpenSource(catalogue, argv[platform::kHelperNewFileArgument], caller_uid, source)) {
        return status;
    }
    Target target;
    {
        const ActingAsCaller acting(caller);
        if (!acting.active()) {
            return Report(kRefused, std::string(catalogue.Translate(
                                        "the user who asked has no account to check rights with")));
        }
        if (const int status =
                OpenTarget(catalogue, argv[platform::kHelperConfigFileArgument], target)) {
            return status;
        }
    }
    if (const int status = Replace(catalogue, source, caller, target,
                                   argv[platform::kHelperConfigFileArgument], *expected)) {
        return status;
    }
    // Only the file that was read goes, even if its name was reused meanwhile.
    if (NameStillLeadsTo(source.folder.get(), source.name, source.info)) {
        unlinkat(source.folder.get(), source.name.c_str(), 0);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!platform::posix::OpenNullOnClosedStandardDescriptors()) {
        return kFailed;
    }
    // A file-size limit must fail the write, leaving the old file, not kill us halfway.
    std::signal(SIGXFSZ, SIG_IGN);
    RemoveOwnFilesWhenEnded();
    // pkexec passes on the user's LANGUAGE, LC_* and LANG, which only choose among the catalogues
    // compiled in.
    const Catalogue catalogue = translations::BuiltInCatalogue(platform::UserLanguages());
    const int status = Save(catalogue, argc, argv);
    const EndingSignalsHeld held;
    RemoveOwnFiles();
    return status;
}
