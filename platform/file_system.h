#pragma once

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

// An open file that no other opener may share while it stays open: every open of the same file
// by anyone else fails meanwhile, and this open fails while someone else holds the file.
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
    // Writes every byte or reports why not; a short write is an error, never a success.
    ErrorCode WriteAll(std::span<const std::uint8_t> bytes);
    ErrorCode FlushToDisk();
    // Gives this file the access rights of the other one (owner and group where this process may
    // set them, mode, access control list, extended attributes), where the platform needs it
    // done by hand.
    ErrorCode CopyPermissionsFrom(const ExclusiveFile& original);
    ErrorCode Close();

private:
    static constexpr std::intptr_t kNoHandle = -1;
    std::intptr_t handle_ = kNoHandle;
};

bool IsFolderDelimiter(char c);
char PreferredFolderDelimiter();

// Both follow links.
bool FolderExists(const std::string& path);
bool FileExists(const std::string& path);
// Anything of that name: a file, a folder, a pipe, a device.
bool PathExists(const std::string& path);

ErrorCode RemoveFile(const std::string& path);

// Puts `source`, open as `source_file`, in the place of `target` in one step, so that a reader
// sees either the old file or the new one, never a mix; the new name is on disk when this
// returns, and `source_file` is closed. Where the platform lets a file be renamed while it is
// open, it is closed only afterwards, so that no other save's sweep takes it for a stale one.
ErrorCode ReplaceFileWith(const std::string& target, ExclusiveFile& source_file,
                          const std::string& source);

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

// A folder for the user's temporary files that nobody else can write to.
ErrorCode PrivateTempFolder(std::string& folder);

// A number that tells this process's files from another's, for names of scratch files.
unsigned long ProcessNumber();

}  // namespace platform
