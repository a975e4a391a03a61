// The half of a save that runs with an administrator's rights, started by the mover
// (file_mover_win32.cpp) when the config file's folder takes no new file from the user, with the
// arguments and exit statuses of platform/save_helper_protocol.h:
//   syseditor-replace.exe SOURCE TARGET VOLUME:INDEX:SHA256
// While it holds TARGET, which nobody else may open meanwhile, it compares it with the file the
// user read (the last argument) and replaces it only while it still is that file with those
// bytes: a change that the game or another program made while the elevation prompt was up is
// kept, and the caller reads the file again. It copies the new file SOURCE, written in the
// user's temporary folder, possibly on another drive, into TARGET's folder under a name of its own
// and renames it over TARGET there, so that TARGET is the old file or the new one, never a part
// of the new one, whatever stops this halfway. It speaks to nobody: the exit status says what
// came of it. What the rights reach is kept to what the request named: one file named system.cfg,
// reached through no link or junction, and a new file no larger than any config file.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/file_system.h"
#include "platform/save_helper_protocol.h"
#include "platform/sha256.h"
#include "platform/win32/file_handles.h"
#include "platform/win32/wide_text.h"

namespace {

using platform::ErrorCode;
using platform::ExclusiveFile;
using platform::FileAccess;
using platform::FileCreation;
using platform::kHelperFailed;
using platform::kHelperFoundFileChanged;
using platform::kHelperRefused;
using platform::kHelperReplaced;
using platform::kMaxConfigBytes;
using platform::ReplacedFile;
using platform::win32::RemoveWhenClosed;
using platform::win32::RenameOver;

// As long as the editor's own saves wait for another holder of the file.
constexpr std::chrono::seconds kPatience{10};
constexpr std::chrono::milliseconds kHoldRetry{10};
// A single WriteFile moves at most this much.
constexpr std::size_t kChunk = 1u << 30;

// Opens the target for reading and writing once no other save or reader holds it, and while its
// name still leads to it.
ErrorCode HoldTarget(const std::string& target, ExclusiveFile& held) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        const ErrorCode error =
            ExclusiveFile::Open(target, FileAccess::ReadWrite, FileCreation::OpenExisting, held);
        if (error == 0 && held.IsNamedBy(target)) {
            return 0;
        }
        held.Close();
        if ((error != 0 && !platform::IsInUseError(error)) ||
            std::chrono::steady_clock::now() >= deadline) {
            return error != 0 ? error : ERROR_SHARING_VIOLATION;
        }
        std::this_thread::sleep_for(kHoldRetry);
    }
}

// Reads the new file's bytes while nobody else may change it: 0, or the exit status that ends the
// save.
int ReadSource(const std::string& source, platform::Bytes& bytes) {
    ExclusiveFile file;
    std::uint64_t size = 0;
    if (ExclusiveFile::Open(source, FileAccess::Read, FileCreation::OpenExisting, file) != 0 ||
        file.Size(size) != 0) {
        return kHelperFailed;
    }
    if (size > kMaxConfigBytes) {
        return kHelperRefused;
    }
    return file.ReadAll(bytes) == 0 ? 0 : kHelperFailed;
}

// Whether the held config file is still the one the user read: the same file, with the same
// bytes. One that cannot be read now may have been changed.
bool StillAsRead(ExclusiveFile& held, const ReplacedFile& expected) {
    platform::FileIdentity now;
    std::uint64_t size = 0;
    platform::Bytes bytes;
    return held.Identify(now) == 0 && now == expected.file && held.Size(size) == 0 &&
           size <= kMaxConfigBytes && held.ReadAll(bytes) == 0 &&
           platform::Sha256Hex(bytes.data(), bytes.size()) == expected.sha256;
}

ErrorCode LastError() { return static_cast<ErrorCode>(GetLastError()); }

ErrorCode WriteAll(HANDLE file, const platform::Bytes& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, kChunk));
        DWORD done = 0;
        if (!WriteFile(file, bytes.data() + written, wanted, &done, nullptr)) {
            return LastError();
        }
        if (done == 0) {
            return ERROR_HANDLE_DISK_FULL;
        }
        written += done;
    }
    return 0;
}

// Puts the new bytes in the place of the held config file. The new file is made to go with this
// process until it is complete, so that a kill meanwhile leaves nothing beside the config; only
// the moment from its completion to the rename is not covered, and the next save of this kind
// sweeps what such a kill leaves.
ErrorCode PutInPlace(const std::string& target, ExclusiveFile& held, const platform::Bytes& bytes) {
    platform::RemoveStalePartialFiles(target);
    const std::string partial =
        platform::PartialFilePrefix(target) + std::to_string(platform::ProcessNumber());
    // Held without sharing until the rename, as the direct save's own file is.
    const HANDLE fresh = CreateFileW(platform::win32::Wide(partial).c_str(), GENERIC_WRITE | DELETE,
                                     0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (fresh == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    ErrorCode error = RemoveWhenClosed(fresh, true);
    if (error == 0) {
        error = WriteAll(fresh, bytes);
    }
    if (error == 0 && !FlushFileBuffers(fresh)) {
        error = LastError();
    }
    if (error == 0) {
        error = RemoveWhenClosed(fresh, false);
    }
    if (error == 0) {
        held.Close();
        error = RenameOver(fresh, platform::win32::Wide(platform::AbsolutePath(target)));
    }
    if (error == 0 && !FlushFileBuffers(fresh)) {
        error = LastError();
    }
    if (error != 0) {
        RemoveWhenClosed(fresh, true);
    }
    CloseHandle(fresh);
    return error;
}

int Replace(const std::string& source, const std::string& target, const ReplacedFile& expected) {
    platform::Bytes bytes;
    if (const int status = ReadSource(source, bytes)) {
        return status;
    }
    ExclusiveFile held;
    if (HoldTarget(target, held) != 0) {
        return kHelperFailed;
    }
    if (!StillAsRead(held, expected)) {
        return kHelperFoundFileChanged;
    }
    return PutInPlace(target, held, bytes) == 0 ? kHelperReplaced : kHelperFailed;
}

// True when the path, absolute, names a file called system.cfg, and neither it nor any folder on
// the way to it is a link or a junction, which would take the rights elsewhere than it reads.
bool IsPlainConfigPath(const std::wstring& path) {
    const std::wstring name = platform::win32::Wide(std::string(platform::kHelperFileName));
    const std::size_t last = path.find_last_of(L"\\/");
    if (last == std::wstring::npos || path.size() < 3 || path[1] != L':' ||
        CompareStringOrdinal(path.c_str() + last + 1, -1, name.c_str(),
                             static_cast<int>(name.size()), TRUE) != CSTR_EQUAL) {
        return false;
    }
    for (std::size_t at = path.find_first_of(L"\\/", 3); at != std::wstring::npos;
         at = at + 1 < path.size() ? path.find_first_of(L"\\/", at + 1) : std::wstring::npos) {
        const DWORD attributes = GetFileAttributesW(path.substr(0, at).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES ||
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            return false;
        }
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != platform::kHelperArgumentCount) {
        LocalFree(arguments);
        return kHelperRefused;
    }
    const std::string source = platform::win32::Utf8(arguments[platform::kHelperNewFileArgument]);
    const std::string target =
        platform::win32::Utf8(arguments[platform::kHelperConfigFileArgument]);
    const std::optional<ReplacedFile> expected = platform::ParseExpectedFileArgument(
        platform::win32::Utf8(arguments[platform::kHelperExpectedFileArgument]));
    const bool plain = IsPlainConfigPath(arguments[platform::kHelperConfigFileArgument]);
    LocalFree(arguments);
    if (!plain || !expected) {
        return kHelperRefused;
    }
    return Replace(source, target, *expected);
}
