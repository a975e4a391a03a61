#include "config/store.h"

#include <new>
#include <optional>
#include <utility>

#include "config/codec.h"
#include "platform/file_mover.h"
#include "platform/file_system.h"
#include "platform/message_sink.h"

namespace config {
namespace {

using platform::ErrorCode;
using platform::ExclusiveFile;
using platform::FileAccess;
using platform::FileCreation;

const std::string kNotFoundOnLoad =
    "system.cfg file not found, make sure Kelvra path is correctly set";
const std::string kNotFoundOnSave = "Error, system.cfg file not found.";
const std::string kNoWriteAccess =
    "Can't get write access to system.cfg file. Try running Dovan as admin. Err = ";
const std::string kNoDirectWriteAccess =
    "Can't get direct write access to Kelvra folder.\r\n"
    "Please confirm you want to overwrite in the following step";
const std::string kCannotContinue = "Fatal error, cannot conitnue: ";
const std::string kMoveFailed = "Fatal error, movefile failed or was cancelled";
const std::string kNoRightsCanHelp = "\" cannot be saved: its folder takes no new file (";
const std::string kNoRightsCanHelpEnd = "), and an administrator's rights would not change that.";
const std::string kNotMovableWithRights =
    "\" cannot be saved with an administrator's rights: only a file named system.cfg can be.";

const std::string kScratchName = "testdummyfile";
// The folder of its own that each save through the temporary folder makes for its file.
const std::string kSaveFolderStem = "syseditor-save-";
// Bounds the search for a free name when someone else's file holds the one we want.
constexpr int kNameAttempts = 100;

std::string ErrorText(const char* what, const std::string& path, ErrorCode error) {
    return std::string(what) + " \"" + platform::AbsolutePath(path) + "\". " +
           TrimErrorText(platform::DescribeError(error));
}

std::string OpenErrorText(const std::string& path, ErrorCode error) {
    return ErrorText("Cannot open file", path, error);
}

std::string CreateErrorText(const std::string& path, ErrorCode error) {
    return ErrorText("Cannot create file", path, error);
}

std::string ReadErrorText(const std::string& path, ErrorCode error) {
    return ErrorText("Cannot read file", path, error);
}

std::string WriteErrorText(const std::string& path, ErrorCode error) {
    return ErrorText("Cannot write file", path, error);
}

// Creates a file that did not exist before under `preferred`, or, when that one is taken, under
// `fallback` followed by this process's number and a count; never touches a file that was
// already there.
ErrorCode CreateOwnFile(const std::string& preferred, const std::string& fallback,
                        FileAccess access, ExclusiveFile& file, std::string& path) {
    path = preferred;
    ErrorCode error = ExclusiveFile::Open(path, access, FileCreation::CreateNew, file);
    for (int attempt = 1; platform::IsAlreadyExistsError(error) && attempt < kNameAttempts;
         ++attempt) {
        path = fallback + std::to_string(platform::ProcessNumber()) + "-" + std::to_string(attempt);
        error = ExclusiveFile::Open(path, access, FileCreation::CreateNew, file);
    }
    return error;
}

// Writes the new content beside the config file and swaps it in with one rename, so that a
// failure at any point leaves the old file whole. Returns the failure's text, empty on success.
std::string ReplaceConfigFile(const std::string& target, const platform::Bytes& bytes) {
    ExclusiveFile original;
    if (const ErrorCode error = ExclusiveFile::Open(ConfigPath, FileAccess::Write,
                                                    FileCreation::OpenExisting, original)) {
        return OpenErrorText(ConfigPath, error);
    }
    // A save that was killed halfway left its file here; it is of no use to anyone.
    platform::RemoveStalePartialFiles(target);
    const std::string partial = platform::PartialFilePrefix(target);
    ExclusiveFile fresh;
    std::string fresh_path;
    if (const ErrorCode error = CreateOwnFile(partial + std::to_string(platform::ProcessNumber()),
                                              partial, FileAccess::Write, fresh, fresh_path)) {
        return CreateErrorText(fresh_path, error);
    }
    ErrorCode error = fresh.CopyPermissionsFrom(original);
    if (error == 0) {
        error = fresh.WriteAll(bytes);
    }
    if (error == 0) {
        error = fresh.FlushToDisk();
    }
    // Windows refuses to replace a file that is still open.
    original.Close();
    if (error == 0) {
        error = platform::ReplaceFileWith(target, fresh, fresh_path);
    }
    if (error != 0) {
        fresh.Close();
        platform::RemoveFile(fresh_path);
        return WriteErrorText(target, error);
    }
    return {};
}

bool WriteDirectly(const std::string& target, const platform::Bytes& bytes) {
    const std::string failure = ReplaceConfigFile(target, bytes);
    if (!failure.empty()) {
        platform::ShowMessage(kNoWriteAccess + failure);
        return false;
    }
    return true;
}

// Returns the failure's text, empty on success.
std::string WriteTempFile(const std::string& path, const platform::Bytes& bytes) {
    ExclusiveFile file;
    if (const ErrorCode error =
            ExclusiveFile::Open(path, FileAccess::ReadWrite, FileCreation::CreateNew, file)) {
        return CreateErrorText(path, error);
    }
    ErrorCode error = file.WriteAll(bytes);
    const ErrorCode close_error = file.Close();
    if (error == 0) {
        error = close_error;
    }
    return error == 0 ? std::string() : WriteErrorText(path, error);
}

// A folder of this save's own in the user's temporary folder, made anew, so that no other save
// and no other user writes the file in it. Returns the failure's text, empty on success.
std::string CreateSaveFolder(std::string& folder) {
    std::string temp;
    if (const ErrorCode error = GetTempFolder(temp)) {
        folder = temp;
        return CreateErrorText(temp, error);
    }
    const std::string stem = AddTrailingSeparator(temp) + kSaveFolderStem +
                             std::to_string(platform::ProcessNumber()) + "-";
    ErrorCode error = 0;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        folder = stem + std::to_string(attempt);
        error = platform::CreatePrivateFolder(folder);
        if (!platform::IsAlreadyExistsError(error)) {
            break;
        }
    }
    return error == 0 ? std::string() : CreateErrorText(folder, error);
}

// The new file goes into a folder of its own under the config file's name, which the move's
// password prompt shows; whatever the outcome, neither is left behind.
bool WriteThroughTempFolder(const std::string& target, const platform::Bytes& bytes) {
    platform::ShowMessage(kNoDirectWriteAccess);
    std::string folder;
    std::string failure = CreateSaveFolder(folder);
    if (!failure.empty()) {
        platform::ShowMessage(kCannotContinue + failure);
        return false;
    }
    const std::string temp_file = AddTrailingSeparator(folder) + FileNamePart(target);
    failure = WriteTempFile(temp_file, bytes);
    const bool moved = failure.empty() && ShellMoveFile(temp_file, target);
    platform::RemoveFile(temp_file);
    platform::RemoveFolder(folder);
    if (!failure.empty()) {
        platform::ShowMessage(kCannotContinue + failure);
        return false;
    }
    if (!moved) {
        platform::ShowMessage(kMoveFailed);
        return false;
    }
    return true;
}

// Where a new file cannot be made whatever the rights, or the system's mover would refuse the
// file, asking for the rights is in vain: the user is told why instead. True when asking may help.
bool RightsCanHelp(const std::string& target, ErrorCode probe_error) {
    if (!platform::MoreRightsCouldHelp(probe_error)) {
        platform::ShowMessage("\"" + platform::AbsolutePath(target) + kNoRightsCanHelp +
                              TrimErrorText(platform::DescribeError(probe_error)) +
                              kNoRightsCanHelpEnd);
        return false;
    }
    if (!platform::CanMoveWithElevation(target)) {
        platform::ShowMessage("\"" + platform::AbsolutePath(target) + kNotMovableWithRights);
        return false;
    }
    return true;
}

// Creates and removes a file of our own in the folder of `target`: 0 when that worked, else why
// not.
ErrorCode ProbeFolder(const std::string& target) {
    ExclusiveFile scratch;
    std::string scratch_path;
    const std::string scratch_name = FolderPart(target) + kScratchName;
    if (const ErrorCode error = CreateOwnFile(scratch_name, scratch_name + ".",
                                              FileAccess::ReadWrite, scratch, scratch_path)) {
        return error;
    }
    const ErrorCode error = scratch.Close();
    platform::RemoveFile(scratch_path);
    return error;
}

}  // namespace

bool ReadConfig(LineList& lines) {
    std::optional<std::size_t> cut_line;
    return ReadConfig(lines, cut_line);
}

bool ReadConfig(LineList& lines, std::optional<std::size_t>& cut_line) {
    if (!ConfigFileExists(ConfigPath)) {
        platform::ShowMessage(kNotFoundOnLoad);
        return false;
    }
    ExclusiveFile file;
    if (const ErrorCode error =
            ExclusiveFile::Open(ConfigPath, FileAccess::Read, FileCreation::OpenExisting, file)) {
        throw ConfigReadError(OpenErrorText(ConfigPath, error));
    }
    try {
        LineList decoded;
        {
            platform::Bytes bytes;
            if (const ErrorCode error = file.ReadAll(bytes)) {
                throw ConfigReadError(ReadErrorText(ConfigPath, error));
            }
            file.Close();
            decoded = DecodeConfigLines(bytes, cut_line);
        }
        // Only a whole read changes the list; running out of memory leaves it as it was.
        lines = std::move(decoded);
    } catch (const std::bad_alloc&) {
        throw ConfigReadError(ReadErrorText(ConfigPath, platform::OutOfMemoryError()));
    }
    return true;
}

bool WriteConfig(const LineList& lines) {
    if (!ConfigFileExists(ConfigPath)) {
        platform::ShowMessage(kNotFoundOnSave);
        return false;
    }
    const platform::Bytes bytes = EncodeConfigLines(lines);
    // Replacing a link would cut it: the file it leads to is the one replaced, and its folder is
    // the one that must take the new file.
    const std::string target = platform::ResolveLinks(ConfigPath);
    const ErrorCode probe_error = ProbeFolder(target);
    if (probe_error == 0) {
        return WriteDirectly(target, bytes);
    }
    return RightsCanHelp(target, probe_error) && WriteThroughTempFolder(target, bytes);
}

bool ConfigFileExists(const std::string& path) {
    return platform::FolderExists(FolderPart(path)) && platform::FileExists(path);
}

bool CanWriteConfigFolder() { return ProbeFolder(platform::ResolveLinks(ConfigPath)) == 0; }

platform::ErrorCode GetTempFolder(std::string& folder) {
    return platform::PrivateTempFolder(folder);
}

bool ShellMoveFile(const std::string& source, const std::string& destination) {
    if (!ConfigFileExists(source)) {
        return false;
    }
    return platform::MoveFileWithElevation(source, destination) && !ConfigFileExists(source);
}

std::string TrimErrorText(std::string text) {
    while (!text.empty() &&
           (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

}  // namespace config
