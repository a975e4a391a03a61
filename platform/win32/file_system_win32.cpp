#include <windows.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/file_system.h"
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

// ReplaceFileWith keeps the replaced file's attributes and access rights itself.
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

// Without FILE_SHARE_DELETE nobody can rename or delete the file while this handle holds it.
bool ExclusiveFile::IsNamedBy(const std::string&) const { return IsOpen(); }

ErrorCode ExclusiveFile::Close() {
    if (!IsOpen()) {
        return 0;
    }
    const HANDLE handle = Handle(std::exchange(handle_, kNoHandle));
    return CloseHandle(handle) ? 0 : static_cast<ErrorCode>(GetLastError());
}

bool IsFolderDelimiter(char c) { return c == '\\' || c == ':' || c == '/'; }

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

// ReplaceFileW keeps the replaced file's owner and access rights.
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

// ReplaceFileW keeps the old file's attributes, access rights and creation time; where it cannot
// work (another volume, a file system without it), a replacing move written through to disk.
ErrorCode ReplaceFileWith(const std::string& target, ExclusiveFile& target_file,
                          ExclusiveFile& source_file, const std::string& source) {
    // Windows refuses to replace a file, or with a file, that is still open.
    target_file.Close();
    if (const ErrorCode error = source_file.Close()) {
        return error;
    }
    const std::wstring to = win32::Wide(target);
    const std::wstring from = win32::Wide(source);
    if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, 0, nullptr, nullptr)) {
        return 0;
    }
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return 0;
    }
    return static_cast<ErrorCode>(GetLastError());
}

std::string PartialFilePrefix(const std::string& target) {
    const auto delimiter = std::find_if(target.rbegin(), target.rend(), IsFolderDelimiter).base();
    return std::string(target.begin(), delimiter) + "." + std::string(delimiter, target.end()) +
           ".saving-";
}

// A save's own file is open without sharing until it is swapped in, so deleting it fails while
// that save runs.
void RemoveStalePartialFiles(const std::string& target) {
    const std::string prefix = PartialFilePrefix(target);
    const auto delimiter = std::find_if(prefix.rbegin(), prefix.rend(), IsFolderDelimiter).base();
    const std::string folder(prefix.begin(), delimiter);
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(win32::Wide(prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ==
            0) {
            DeleteFileW(win32::Wide(folder + win32::Utf8(found.cFileName)).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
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

// ReplaceFileW works on the file a link leads to.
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
