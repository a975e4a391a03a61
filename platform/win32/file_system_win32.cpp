#include <windows.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/win32/file_handles.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

DWORD DesiredAccess(FileAccess access) {
    switch (access) {
        case FileAccess::Read:
            return GENERIC_READ;
        case FileAccess::Write:
            return GENERIC_WRITE;
        case FileAccess::ReadWrite:
            return GENERIC_READ | GENERIC_WRITE;
    }
    return 0;
}

DWORD CreationDisposition(FileCreation creation) {
    switch (creation) {
        case FileCreation::OpenExisting:
            return OPEN_EXISTING;
        case FileCreation::CreateAlways:
            return CREATE_ALWAYS;
        case FileCreation::CreateNew:
            return CREATE_NEW;
    }
    return OPEN_EXISTING;
}

DWORD Attributes(const std::string& path) { return GetFileAttributesW(win32::Wide(path).c_str()); }

// A single ReadFile or WriteFile moves at most this much.
constexpr DWORD kLargestTransfer = 1u << 30;

// How long a replacement waits for whoever opened the old file meanwhile to let go: another
// save's hold looks, sees this replacement coming and lets go at once; a reader takes no longer
// than a read.
constexpr DWORD kReplacePatience = 3000;

ErrorCode LastError() { return static_cast<ErrorCode>(GetLastError()); }

// The folder part of a path (UTF-8), its delimiter kept, and its file name.
std::string FolderPartOf(const std::string& path) {
    return win32::Utf8(std::filesystem::path(win32::Wide(path)).remove_filename().native());
}

std::string FileNameOf(const std::string& path) {
    return win32::Utf8(std::filesystem::path(win32::Wide(path)).filename().native());
}

// Calls `visit` with the full path of each file a save of `target` made beside it, until it
// returns false.
void ForEachPartialFile(const std::string& target,
                        const std::function<bool(const std::wstring& path)>& visit) {
    const std::string prefix = PartialFilePrefix(target);
    const std::string folder = FolderPartOf(prefix);
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(win32::Wide(prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    bool more = true;
    do {
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ==
            0) {
            more = visit(win32::Wide(folder + win32::Utf8(found.cFileName)));
        }
    } while (more && FindNextFileW(search, &found));
    FindClose(search);
}

// True while a running save holds a file of its own beside `target`, about to rename it over
// `target`: such a save holds it without sharing, so opening it fails as in use.
bool ReplacementUnderWay(const std::string& target) {
    bool under_way = false;
    ForEachPartialFile(target, [&under_way](const std::wstring& path) {
        const HANDLE probe = CreateFileW(path.c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe != INVALID_HANDLE_VALUE) {
            CloseHandle(probe);
        } else if (IsInUseError(LastError())) {
            under_way = true;
        }
        return !under_way;
    });
    return under_way;
}

}  // namespace

std::string DescribeError(ErrorCode code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string description = length > 0 ? win32::Utf8({text, length}) : std::string();
    LocalFree(text);
    return description;
}

ErrorCode OutOfMemoryError() { return ERROR_NOT_ENOUGH_MEMORY; }

bool IsAlreadyExistsError(ErrorCode code) {
    return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
}

bool IsInUseError(ErrorCode code) {
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
}

ErrorCode ExclusiveFile::Open(const std::string& path, FileAccess access, FileCreation creation,
                              ExclusiveFile& file) {
    file.Close();
    // Share mode 0: no other opener while this one holds the file.
    const HANDLE handle =
        CreateFileW(win32::Wide(path).c_str(), DesiredAccess(access), 0, nullptr,
                    CreationDisposition(creation), FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return static_cast<ErrorCode>(GetLastError());
    }
    file.handle_ = reinterpret_cast<std::intptr_t>(handle);
    return 0;
}

ErrorCode ExclusiveFile::ReadAll(Bytes& bytes) {
    bytes.clear();
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(Handle(handle_), &size)) {
        return static_cast<ErrorCode>(GetLastError());
    }
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - filled, kLargestTransfer));
        DWORD read = 0;
        if (!ReadFile(Handle(handle_), bytes.data() + filled, wanted, &read, nullptr)) {
            return static_cast<ErrorCode>(GetLastError());
        }
        if (read == 0) {
            break;  // the file shrank meanwhile
        }
        filled += read;
    }
    bytes.resize(filled);
    return 0;
}

ErrorCode ExclusiveFile::Size(std::uint64_t& size) const {
    LARGE_INTEGER bytes{};
    if (!GetFileSizeEx(Handle(handle_), &bytes)) {
        return static_cast<ErrorCode>(GetLastError());
    }
    size = static_cast<std::uint64_t>(bytes.QuadPart);
    return 0;
}

ErrorCode ExclusiveFile::Rewind() {
    return SetFilePointerEx(Handle(handle_), LARGE_INTEGER{}, nullptr, FILE_BEGIN)
               ? 0
               : static_cast<ErrorCode>(GetLastError());
}

ErrorCode ExclusiveFile::WriteAll(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kLargestTransfer));
        DWORD written = 0;
        if (!WriteFile(Handle(handle_), bytes.data(), wanted, &written, nullptr)) {
            return static_cast<ErrorCode>(GetLastError());
        }
        if (written == 0) {
            return ERROR_HANDLE_DISK_FULL;
        }
        bytes = bytes.subspan(written);
    }
    return 0;
}

ErrorCode ExclusiveFile::FlushToDisk() {
    return FlushFileBuffers(Handle(handle_)) ? 0 : static_cast<ErrorCode>(GetLastError());
}

// The new file is made in the old one's folder and takes its access rights from it, as the old
// one did.
ErrorCode ExclusiveFile::CopyPermissionsFrom(const ExclusiveFile&) { return 0; }

ErrorCode ExclusiveFile::Identify(FileIdentity& identity) const {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(Handle(handle_), &information)) {
        return static_cast<ErrorCode>(GetLastError());
    }
    identity = {
        information.dwVolumeSerialNumber,
        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
    return 0;
}

// Without FILE_SHARE_DELETE nobody can rename or delete the file while this handle holds it; but
// a save lets go of the old file only just before it renames its new one over it, and whoever
// opens the old file in that moment holds a file that is on its way out.
bool ExclusiveFile::IsNamedBy(const std::string& path) const {
    return IsOpen() && !ReplacementUnderWay(path);
}

ErrorCode ExclusiveFile::Close() {
    if (!IsOpen()) {
        return 0;
    }
    const HANDLE handle = Handle(std::exchange(handle_, kNoHandle));
    return CloseHandle(handle) ? 0 : static_cast<ErrorCode>(GetLastError());
}

char PreferredFolderDelimiter() { return '\\'; }

// The new folder takes the access rights of the user's temporary folder it is made in.
ErrorCode CreatePrivateFolder(const std::string& path) {
    return CreateDirectoryW(win32::Wide(path).c_str(), nullptr)
               ? 0
               : static_cast<ErrorCode>(GetLastError());
}

ErrorCode RemoveFolder(const std::string& path) {
    return RemoveDirectoryW(win32::Wide(path).c_str()) ? 0 : static_cast<ErrorCode>(GetLastError());
}

// Windows lets a file's access list, not its owner, decide who may use it: a new file of this
// user's, in the old one's folder, serves as the old one did.
bool CanKeepOwner(const std::string&) { return true; }

ErrorCode WhyNoRightsCanHelp(const std::string&, ErrorCode error) {
    return error == ERROR_WRITE_PROTECT || error == ERROR_DISK_FULL ||
                   error == ERROR_HANDLE_DISK_FULL
               ? error
               : 0;
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileExists(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool PathExists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

ErrorCode RemoveFile(const std::string& path) {
    return DeleteFileW(win32::Wide(path).c_str()) ? 0 : static_cast<ErrorCode>(GetLastError());
}

// The new file is renamed over the old one by its own handle, held without sharing from before
// the old file is let go until after the rename: no other save takes it for a stale one and
// sweeps it away meanwhile, and one that opens the old file in that moment sees the replacement
// under way and lets go (IsNamedBy), while the rename waits for it. ReplaceFileW would let go of
// the new file first, and Wine's moves the old file aside to an empty rfXXXX.tmp of its own,
// which a failure leaves behind, with no file of the target's name meanwhile.
ErrorCode ReplaceFileWith(const std::string& target, ExclusiveFile& target_file,
                          ExclusiveFile& source_file, const std::string& source) {
    // Nobody sweeps partial files while the old file is held, so the new one is safe while it is
    // opened anew with the rights to rename it and to write it through to disk.
    if (const ErrorCode error = source_file.Close()) {
        target_file.Close();
        return error;
    }
    const HANDLE renamed = CreateFileW(win32::Wide(source).c_str(), GENERIC_WRITE | DELETE, 0,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (renamed == INVALID_HANDLE_VALUE) {
        const ErrorCode error = LastError();
        target_file.Close();
        return error;
    }
    target_file.Close();
    ErrorCode error = win32::RenameOver(renamed, win32::Wide(AbsolutePath(target)));
    if (error == 0 && !FlushFileBuffers(renamed)) {
        error = LastError();
    }
    CloseHandle(renamed);
    return error;
}

std::string PartialFilePrefix(const std::string& target) {
    return FolderPartOf(target) + "." + FileNameOf(target) + ".saving-";
}

// A save's own file is open without sharing until it is swapped in, so deleting it fails while
// that save runs.
void RemoveStalePartialFiles(const std::string& target) {
    ForEachPartialFile(target, [](const std::wstring& path) {
        DeleteFileW(path.c_str());
        return true;
    });
}

std::string AbsolutePath(const std::string& path) {
    const std::wstring wide = win32::Wide(path);
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return path;
    }
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    full.resize(length);
    return win32::Utf8(full);
}

// Links are seldom met on Windows: the name given is the one replaced.
std::string ResolveLinks(const std::string& path) { return path; }

ErrorCode PrivateTempFolder(std::string& folder) {
    // The user's own temporary folder; a path that does not fit the buffer counts as none.
    std::array<wchar_t, MAX_PATH> buffer{};
    const DWORD length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) {
        return static_cast<ErrorCode>(GetLastError());
    }
    if (length > buffer.size()) {
        return ERROR_BUFFER_OVERFLOW;
    }
    folder = win32::Utf8(buffer.data());
    return 0;
}

unsigned long ProcessNumber() { return GetCurrentProcessId(); }

}  // namespace platform

namespace platform::win32 {

ErrorCode RenameOver(HANDLE file, const std::wstring& target) {
    std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
    std::memcpy(rename->FileName, target.data(), rename->FileNameLength);
    const ULONGLONG deadline = GetTickCount64() + kReplacePatience;
    for (;;) {
        if (SetFileInformationByHandle(file, FileRenameInfo, rename,
                                       static_cast<DWORD>(buffer.size()))) {
            return 0;
        }
        const ErrorCode error = LastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
            GetTickCount64() >= deadline) {
            return error;
        }
        Sleep(1);
    }
}

ErrorCode RemoveWhenClosed(HANDLE file, bool remove) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = remove ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof(disposition))
               ? 0
               : LastError();
}

}  // namespace platform::win32
