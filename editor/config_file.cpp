#include "editor/config_file.h"

#include <filesystem>

#include "config/store_text.h"
#include "editor/messages.h"
#include "platform/file_system.h"

namespace editor {
namespace {

using config::StoreOutcome;
using config::StoreResult;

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
const std::string kNoRightsCanHelp =
    "\" cannot be saved: " + std::string(config::kFolderTakesNoFile) + " (";
const std::string kNoRightsCanHelpEnd = "), and " + std::string(config::kRightsWouldNotHelp) + ".";
const std::string kChangedMeanwhile =
    "\" " + std::string(config::kChangedByAnotherProgram) + "; nothing was written.";
const std::string kNotMovableWithRights =
    "\" cannot be saved with an administrator's rights: only a file named system.cfg can be.";
// The portable download's programs carry no save helper: the player is told how to get rights.
std::string NoMoverWithRightsText(const std::string& path) {
    const std::string file = platform::AbsolutePath(path);
    const std::string folder = std::filesystem::path(file).parent_path().string();
    return "\"" + file + "\" cannot be saved: its folder \"" + folder +
           "\" needs the administrator's rights, which this portable copy of the editor cannot ask "
           "for. Nothing was written.\r\n"
           "To save there, install the editor's Debian package, whose save helper asks for the "
           "password, or make the folder and the file yours:\r\n"
           "sudo chown \"$USER\" \"" +
           folder + "\" \"" + file + "\"";
}
const std::string kPathNotPlain = "\" cannot be saved with an administrator's rights: ";
const std::string kPathNotPlainEnd =
    ", " + std::string(config::kPromptWouldNotShow) + "; nothing was written.";
const std::string kTooLargeToSave = "\" cannot be saved: the text would take more than ";
const std::string kTooLargeToSaveEnd =
    ", " + std::string(config::kFarMoreThanAnyConfig) + "; nothing was written.";

std::string SystemText(platform::ErrorCode error) {
    return config::TrimErrorText(platform::DescribeError(error));
}

// The text of a failure to open, create, read or write a file, as the editor's messages hold it.
std::string FileErrorText(const StoreOutcome& outcome) {
    const char* what = outcome.result == StoreResult::CannotOpen     ? "Cannot open file"
                       : outcome.result == StoreResult::CannotCreate ? "Cannot create file"
                       : outcome.result == StoreResult::CannotRead   ? "Cannot read file"
                                                                     : "Cannot write file";
    const std::string owner = outcome.lock_owner.empty()
                                  ? ""
                                  : " (the writers' lock, owned by " + outcome.lock_owner + ")";
    return std::string(what) + " \"" + platform::AbsolutePath(outcome.path) + "\"" + owner + ". " +
           SystemText(outcome.error);
}

// The error display's text for a file that is there but was not read.
std::string ReadErrorText(const StoreOutcome& outcome) {
    if (outcome.result == StoreResult::TooLarge) {
        return std::string("Cannot read file \"") + platform::AbsolutePath(outcome.path) +
               "\". It holds more than " + config::kMaxConfigSizeText + ", " +
               std::string(config::kFarMoreThanAnyConfig) + ", and is not read";
    }
    return FileErrorText(outcome);
}

// WriteConfig's work, a changed file told or left to the caller.
StoreResult WriteConfigTelling(const MessageSink& show, const platform::FileMover& move,
                               const std::string& path, const config::LineList& lines,
                               platform::CodePage code_page, const config::ConfigSnapshot* expected,
                               config::ConfigHold* hold, bool tell_changed) {
    std::optional<config::RightsSave> rights_save;
    StoreOutcome outcome =
        config::WriteConfigFileAt(path, lines, code_page, expected, hold, rights_save);
    // The portable download has no mover: it says so before anything is asked.
    if (outcome.result == StoreResult::NeedsRights && !move) {
        outcome.result = StoreResult::NoMoverWithRights;
        outcome.path = rights_save->target;
    }
    if (outcome.result == StoreResult::NeedsRights) {
        show(kNoDirectWriteAccess);
        outcome = config::WriteWithRights(*rights_save, move);
    }
    // Built piece by piece: GCC 12 at -O3 warns falsely on a literal added to a new string.
    const auto file = [&outcome] {
        std::string quoted = "\"";
        quoted += platform::AbsolutePath(outcome.path);
        return quoted;
    };
    switch (outcome.result) {
        case StoreResult::Done:
            break;
        case StoreResult::Missing:
            show(kNotFoundOnSave);
            break;
        case StoreResult::ChangedMeanwhile:
            if (tell_changed) {
                show(file() + kChangedMeanwhile);
            }
            break;
        case StoreResult::PathNotPlain:
            show(file() + kPathNotPlain + config::UnplainPathClause(outcome) + kPathNotPlainEnd);
            break;
        case StoreResult::TooLarge:
            show(file() + kTooLargeToSave + config::kMaxConfigSizeText + kTooLargeToSaveEnd);
            break;
        case StoreResult::FolderTakesNoFile:
            show(file() + kNoRightsCanHelp + SystemText(outcome.error) + kNoRightsCanHelpEnd);
            break;
        case StoreResult::NotMovableWithRights:
            show(file() + kNotMovableWithRights);
            break;
        case StoreResult::NoMoverWithRights:
            show(NoMoverWithRightsText(outcome.path));
            break;
        case StoreResult::MoveFailed:
            if (outcome.no_agent) {
                show(std::string(config::kNoAgentMessage));
            }
            show(kMoveFailed);
            break;
        default:
            show((outcome.with_rights ? kCannotContinue : kNoWriteAccess) + FileErrorText(outcome));
            break;
    }
    return outcome.result;
}

}  // namespace

ConfigRead ReadConfig(const MessageSink& show, const std::string& path, config::LineList& lines,
                      platform::CodePage code_page) {
    std::optional<std::size_t> cut_line;
    return ReadConfig(show, path, lines, cut_line, code_page);
}

ConfigRead ReadConfig(const MessageSink& show, const std::string& path, config::LineList& lines,
                      std::optional<std::size_t>& cut_line, platform::CodePage code_page) {
    config::ConfigSnapshot snapshot;
    return ReadConfig(show, path, lines, cut_line, snapshot, code_page);
}

ConfigRead ReadConfig(const MessageSink& show, const std::string& path, config::LineList& lines,
                      std::optional<std::size_t>& cut_line, config::ConfigSnapshot& snapshot,
                      platform::CodePage code_page) {
    const StoreOutcome outcome =
        config::ReadConfigFileAt(path, lines, cut_line, snapshot, code_page);
    ConfigRead read;
    switch (outcome.result) {
        case StoreResult::Done:
            read.read = true;
            break;
        case StoreResult::Missing:
            show(kNotFoundOnLoad);
            break;
        default:
            read.error = ReadErrorText(outcome);
            break;
    }
    return read;
}

bool WriteConfig(const MessageSink& show, const platform::FileMover& move, const std::string& path,
                 const config::LineList& lines, platform::CodePage code_page) {
    return WriteConfigTelling(show, move, path, lines, code_page, nullptr, nullptr, true) ==
           StoreResult::Done;
}

StoreResult WriteConfigUnchangedSince(const MessageSink& show, const platform::FileMover& move,
                                      const std::string& path, const config::LineList& lines,
                                      const config::ConfigSnapshot& expected,
                                      platform::CodePage code_page, config::ConfigHold* hold) {
    return WriteConfigTelling(show, move, path, lines, code_page, &expected, hold, false);
}

}  // namespace editor
