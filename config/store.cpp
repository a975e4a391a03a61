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

const std::string kScratchName = "testdummyfile";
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
std::string ReplaceConfigFile(const platform::Bytes& bytes) {
    ExclusiveFile original;
    if (const ErrorCode error = ExclusiveFile::Open(ConfigPath, FileAccess::Write,
                                                    FileCreation::OpenExisting, original)) {
        return OpenErrorText(ConfigPath, error);
    }
    // Replacing a link would cut it; the file it leads to is the one to replace.
    const std::string target = platform::ResolveLinks(ConfigPath);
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

bool WriteDirectly(const platform::Bytes& bytes) {
    const std::string failure = ReplaceConfigFile(bytes);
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
            ExclusiveFile::Open(path, FileAccess::ReadWrite, FileCreation::CreateAlways, file)) {
        return CreateErrorText(path, error);
    }
    ErrorCode error = file.WriteAll(bytes);
    const ErrorCode close_error = file.Close();
    if (error == 0) {
        error = close_error;
    }
    return error == 0 ? std::string() : WriteErrorText(path, error);
}

bool WriteThroughTempFolder(const platform::Bytes& bytes) {
    platform::ShowMessage(kNoDirectWriteAccess);
    std::string folder;
    const ErrorCode folder_error = GetTempFolder(folder);
    const std::string temp_file = AddTrailingSeparator(folder) + FileNamePart(ConfigPath);
    const std::string failure = folder_error != 0 ? CreateErrorText(temp_file, folder_error)
                                                  : WriteTempFile(temp_file, bytes);
    if (!failure.empty()) {
        platform::ShowMessage(kCannotContinue + failure);
        return false;
    }
    if (!ShellMoveFile(temp_file, ConfigPath)) {
        platform::ShowMessage(kMoveFailed);
        return false;
    }
    return true;
}

}  // namespace

bool ReadConfig(LineList& lines) {
    std::optional<std::size_t> cut_line;
    return ReadConfig(lines, cut_line);
}

bool ReadConfig(LineList& lines, std::optional<std::size_t>& cut_line,
                platform::CodePage code_page) {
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
            decoded = DecodeConfigLines(bytes, cut_line, code_page);
        }
        // Only a whole read changes the list; running out of memory leaves it as it was.
        lines = std::move(decoded);
    } catch (const std::bad_alloc&) {
        throw ConfigReadError(ReadErrorText(ConfigPath, platform::OutOfMemoryError()));
    }
    return true;
}

bool WriteConfig(const LineList& lines, platform::CodePage code_page) {
    if (!ConfigFileExists(ConfigPath)) {
        platform::ShowMessage(kNotFoundOnSave);
        return false;
    }
    const platform::Bytes bytes = EncodeConfigLines(lines, code_page);
    return CanWriteConfigFolder() ? WriteDirectly(bytes) : WriteThroughTempFolder(bytes);
}

bool ConfigFileExists(const std::string& path) {
    return platform::FolderExists(FolderPart(path)) && platform::FileExists(path);
}

bool CanWriteConfigFolder() {
    ExclusiveFile scratch;
    std::string scratch_path;
    const std::string scratch_name = FolderPart(ConfigPath) + kScratchName;
    if (CreateOwnFile(scratch_name, scratch_name + ".", FileAccess::ReadWrite, scratch,
                      scratch_path) != 0) {
        return false;
    }
    const bool closed = scratch.Close() == 0;
    platform::RemoveFile(scratch_path);
    return closed;
}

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
