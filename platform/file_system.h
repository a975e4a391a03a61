#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "platform/bytes.h"
#include "platform/error.h"

// Files, folders and paths. Paths are UTF-8 text; folders are split at the platform's delimiters.
namespace platform {

enum class FileAccess { Read, Write, ReadWrite };

enum class FileCreation {
    OpenExisting,  // fails when the file is missing
    CreateAlways,  // creates the file, or empties one already there; a link in its place is not
                   // followed
    CreateNew,     // fails when anything of that name is already there
};

// Tells one file from another: equal for two names of the same file, different for another file
// put in its place.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};

// An open file that no other opener may share while it stays open. On Windows every open of the
// same file by anyone else fails meanwhile, and this open fails while someone else holds the file.
// POSIX has no share modes: there a file this program creates is locked against every other save's
// sweep for stale files, while an existing file is opened without a lock, so that no reader ever
// waits and none can hold up a save; the saves keep out of each other's way with a WriterLock.
class ExclusiveFile {
public:
    ExclusiveFile() = default;
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;
    ExclusiveFile(ExclusiveFile&& other) noexcept : handle_(other.handle_) {
        other.handle_ = kNoHandle;
    }
    ExclusiveFile& operator=(ExclusiveFile&& other) noexcept;
    ~ExclusiveFile();

    // Opens regular files only: anything else in the file's place (a pipe, a device, a folder)
    // is refused at once, never waited on.
    static ErrorCode Open(const std::string& path, FileAccess access, FileCreation creation,
                          ExclusiveFile& file);

    bool IsOpen() const { return handle_ != kNoHandle; }
    // Reads from the current position to the end of the file, as long as the file is when this
    // starts.
    ErrorCode ReadAll(Bytes& bytes);
    // Goes back to the file's first byte.
    ErrorCode Rewind();
    // The file's size in bytes.
    ErrorCode Size(std::uint64_t& size) const;
    // Writes every byte or reports why not; a short write is an error, never a success.
    ErrorCode WriteAll(std::span<const std::uint8_t> bytes);
    ErrorCode FlushToDisk();
    // Gives this file the access rights of the other one (owner and group where this process may
    // set them, mode, access control list, extended attributes), where the platform needs it
    // done by hand.
    ErrorCode CopyPermissionsFrom(const ExclusiveFile& original);
    ErrorCode Identify(FileIdentity& identity) const;
    // True while `path` (links followed) names this open file. Where the system lets nobody
    // rename or delete a file that is held open, that is so unless a save that let go of the file
    // is just putting its new one in its place.
    bool IsNamedBy(const std::string& path) const;
    ErrorCode Close();

private:
    static constexpr std::intptr_t kNoHandle = -1;
    std::intptr_t handle_ = kNoHandle;
};

// Keeps every other save of our programs, and the administrator's save helper, away from the file
// at `path` (links followed) while it lives, never a reader. Only those who may write the file can
// take it. Where files are opened without sharing (Windows), the open file itself keeps the others
// out, and this holds nothing.
class WriterLock {
public:
    WriterLock() = default;
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    ~WriterLock() { Release(); }

    // Waits up to `patience` while another holds it (an in-use error then, IsInUseError), and
    // fails at once where this user may not write the file's folder.
    static ErrorCode Take(const std::string& path, std::chrono::milliseconds patience,
                          WriterLock& lock);
    bool IsHeld() const { return lock_ != kNoHandle; }
    void Release();

private:
    static constexpr std::intptr_t kNoHandle = -1;
    std::intptr_t folder_ = kNoHandle;
    std::intptr_t lock_ = kNoHandle;
    std::string name_;
};

char PreferredFolderDelimiter();

// Both follow links.
bool FolderExists(const std::string& path);
bool FileExists(const std::string& path);
// Anything of that name: a file, a folder, a pipe, a device.
bool PathExists(const std::string& path);

ErrorCode RemoveFile(const std::string& path);

// Creates a folder that only this user can enter; fails when anything of that name is there.
ErrorCode CreatePrivateFolder(const std::string& path);

// Removes an empty folder.
ErrorCode RemoveFolder(const std::string& path);

// True when a new file of this program's, put in the place of the file at `path`, can be given
// its owner and group; false when only the administrator could (the file belongs to another
// user, or to a group this user is not in).
bool CanKeepOwner(const std::string& path);

// Why no rights could let a new file be made in `folder`, where making one failed with `error`:
// the file system is read-only or has no room for one more file. Zero when more rights might
// help, so that asking the user for an administrator's rights is not in vain.
ErrorCode WhyNoRightsCanHelp(const std::string& folder, ErrorCode error);

// False when the file system of `folder` has less room than `size` bytes left for users who are
// not the administrator (the administrator's reserve does not count); true when it has, or cannot
// tell.
bool HasRoomForUsers(const std::string& folder, std::uint64_t size);

// Puts `source`, open as `source_file`, in the place of `target` in one step, so that a reader
// sees either the old file or the new one, never a mix; the new name is on disk when this
// returns, and `source_file` and `target_file` (the old file, open) are closed. Where the
// platform lets a file be renamed while it is open, both are closed only afterwards, so that no
// other save's sweep takes the new one for a stale one and no other save takes the old one
// meanwhile.
ErrorCode ReplaceFileWith(const std::string& target, ExclusiveFile& target_file,
                          ExclusiveFile& source_file, const std::string& source);

// Where the file that a save writes beside `target` before swapping it in takes its name from:
// the name begins with this and goes on with something of the save's own.
std::string PartialFilePrefix(const std::string& target);

// Removes the files beside `target` that a save killed halfway left behind: those named with
// PartialFilePrefix that no running save holds. Nothing else is touched.
void RemoveStalePartialFiles(const std::string& target);

// The path made absolute and tidied of "." and "..", without resolving links.
std::string AbsolutePath(const std::string& path);

// The path of the file itself when `path` goes through links, else `path` unchanged.
std::string ResolveLinks(const std::string& path);

// A folder for the user's temporary files that nobody else can write to: one of this user's, or
// a fresh one when another user holds the usual name.
ErrorCode PrivateTempFolder(std::string& folder);

// A number that tells this process's files from another's, for names of scratch files.
unsigned long ProcessNumber();

}  // namespace platform
