// The half of a save that runs with an administrator's rights, started by the mover
// (file_mover_win32.cpp) when the config file's folder takes no new file from the user:
//   syseditor-replace.exe SOURCE TARGET
// copies the new file SOURCE, written in the user's temporary folder, possibly on another drive,
// into TARGET's folder under a name of its own and renames it over TARGET there, so that TARGET
// is the old file or the new one, never a part of the new one, whatever stops this halfway. It
// speaks to nobody: the exit status says what came of it.
#include <windows.h>

#include <shellapi.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/file_system.h"
#include "platform/win32/wide_text.h"

namespace {

using platform::ErrorCode;
using platform::ExclusiveFile;
using platform::FileAccess;
using platform::FileCreation;

constexpr int kReplaced = 0;
constexpr int kFailed = 1;
constexpr int kWrongUsage = 2;

// As long as the editor's own saves wait for another holder of the file.
constexpr std::chrono::seconds kPatience{10};
constexpr std::chrono::milliseconds kHoldRetry{10};

// Opens the target for writing once no other save or reader holds it, and while its name still
// leads to it.
ErrorCode HoldTarget(const std::string& target, ExclusiveFile& held) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        const ErrorCode error =
            ExclusiveFile::Open(target, FileAccess::Write, FileCreation::OpenExisting, held);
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

ErrorCode ReadSource(const std::string& source, platform::Bytes& bytes) {
    ExclusiveFile file;
    ErrorCode error = ExclusiveFile::Open(source, FileAccess::Read, FileCreation::OpenExisting, file);
    if (error == 0) {
        error = file.ReadAll(bytes);
    }
    return error;
}

ErrorCode Replace(const std::string& source, const std::string& target) {
    platform::Bytes bytes;
    if (const ErrorCode error = ReadSource(source, bytes)) {
        return error;
    }
    ExclusiveFile held;
    if (const ErrorCode error = HoldTarget(target, held)) {
        return error;
    }
    // A save of this kind stopped halfway left its file here.
    platform::RemoveStalePartialFiles(target);
    const std::string partial =
        platform::PartialFilePrefix(target) + std::to_string(platform::ProcessNumber());
    ExclusiveFile fresh;
    ErrorCode error = ExclusiveFile::Open(partial, FileAccess::Write, FileCreation::CreateNew, fresh);
    if (error != 0) {
        return error;
    }
    error = fresh.WriteAll(bytes);
    if (error == 0) {
        error = fresh.FlushToDisk();
    }
    if (error == 0) {
        error = platform::ReplaceFileWith(target, held, fresh, partial);
    }
    if (error != 0) {
        fresh.Close();
        platform::RemoveFile(partial);
    }
    return error;
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 3) {
        return kWrongUsage;
    }
    const std::string source = platform::win32::Utf8(arguments[1]);
    const std::string target = platform::win32::Utf8(arguments[2]);
    LocalFree(arguments);
    return Replace(source, target) == 0 ? kReplaced : kFailed;
}
