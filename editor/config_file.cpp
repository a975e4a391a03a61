#include "editor/config_file.h"

#include <filesystem>

#include "config/store_text.h"
#include "platform/file_system.h"

namespace editor {
namespace {

using config::StoreOutcome;
using config::StoreResult;
using translations::Catalogue;
using translations::Format;

// The portable download's programs carry no save helper: the player is told how to get rights.
std::string NoMoverWithRightsText(const Catalogue& catalogue, const std::string& path) {
    const std::string file = platform::AbsolutePath(path);
    const std::string folder = std::filesystem::path(file).parent_path().string();
    return Format(catalogue.Translate(
                      // TRANSLATORS: %1$s is the file's path, %2$s its folder's. The last line is a
                      // command for the terminal: keep it as it is.
                      "\"%1$s\" cannot be saved: its folder \"%2$s\" needs the administrator's "
                      "rights, which this portable copy of the editor cannot ask for. Nothing was "
                      "written.\r\n"
                      "To save there, install the editor's Debian package, whose save helper asks "
                      "for the password, or make the folder and the file yours:\r\n"
                      "sudo chown \"$USER\" \"%2$s\" \"%1$s\""),
                  {file, folder});
}

// The pattern of the text for a path that the administrator would not read as it is, in the
// file's path or in the temporary folder's, where a character that would hide or turn part of the
// path in the password prompt or a byte that is not UTF-8 stands.
std::string_view UnplainPathPattern(const Catalogue& catalogue, bool in_temp_folder,
                                    bool not_utf8) {
    if (!in_temp_folder && !not_utf8) {
        return catalogue.Translate(
            // TRANSLATORS: the first %s is the file's path, the second a character's code point,
            // "U+202E", one that would hide or turn part of the path in the password prompt.
            "\"%s\" cannot be saved with an administrator's rights: its path holds %s, which the "
            "password prompt would not show as it is; nothing was written.");
    }
    if (!in_temp_folder) {
        return catalogue.Translate(
            // TRANSLATORS: the first %s is the file's path, the second a byte, "0xFF".
            "\"%s\" cannot be saved with an administrator's rights: its path holds the byte %s, "
            "which is not UTF-8, which the password prompt would not show as it is; nothing was "
            "written.");
    }
    if (!not_utf8) {
        return catalogue.Translate(
            // TRANSLATORS: the first %s is the file's path, the second the path of the user's
            // temporary folder, through which the file would be saved, the third a character's code
            // point, "U+202E", one that would hide or turn part of the path in the password prompt.
            "\"%s\" cannot be saved with an administrator's rights: the path of the temporary "
            "folder %s holds %s, which the password prompt would not show as it is; nothing was "
            "written.");
    }
    return catalogue.Translate(
        // TRANSLATORS: the first %s is the file's path, the second the path of the user's temporary
        // folder, through which the file would be saved, the third a byte, "0xFF".
        "\"%s\" cannot be saved with an administrator's rights: the path of the temporary folder "
        "%s holds the byte %s, which is not UTF-8, which the password prompt would not show as it "
        "is; nothing was written.");
}

std::string UnplainPathText(const Catalogue& catalogue, const StoreOutcome& outcome) {
    const std::string file = platform::AbsolutePath(outcome.path);
    const std::string code = config::UnplainCode(outcome.unplain);
    const std::string_view pattern = UnplainPathPattern(
        catalogue, !outcome.unplain_temp_folder.empty(), outcome.unplain.not_utf8);
    return outcome.unplain_temp_folder.empty()
               ? Format(pattern, {file, code})
               : Format(pattern, {file, outcome.unplain_temp_folder, code});
}

std::string SystemText(platform::ErrorCode error) {
    return config::TrimErrorText(platform::DescribeError(error));
}

// The pattern of a failure to open, create, read or write a file.
std::string_view FileErrorPattern(const Catalogue& catalogue, StoreResult result) {
    switch (result) {
        case StoreResult::CannotOpen:
            // TRANSLATORS: the first %s is the file's path, the second the system's own
            // description of the error.
            return catalogue.Translate("Cannot open file \"%s\". %s");
        case StoreResult::CannotCreate:
            // TRANSLATORS: the first %s is the file's path, the second the system's own
            // description of the error.
            return catalogue.Translate("Cannot create file \"%s\". %s");
        case StoreResult::CannotRead:
            // TRANSLATORS: the first %s is the file's path, the second the system's own
            // description of the error.
            return catalogue.Translate("Cannot read file \"%s\". %s");
        default:
            // TRANSLATORS: the first %s is the file's path, the second the system's own
            // description of the error.
            return catalogue.Translate("Cannot write file \"%s\". %s");
    }
}

// The text of a failure to open, create, read or write a file, as the editor's messages hold it.
std::string FileErrorText(const Catalogue& catalogue, const StoreOutcome& outcome) {
    const std::string file = platform::AbsolutePath(outcome.path);
    const std::string reason = SystemText(outcome.error);
    if (!outcome.lock_owner.empty()) {
        return Format(
            // TRANSLATORS: the file is the lock file that keeps two saves apart. The first %s is
            // its path, the second the account that owns it ("ann (uid 1000)"), the third the
            // system's own description of the error.
            catalogue.Translate("Cannot open file \"%s\" (the writers' lock, owned by %s). %s"),
            {file, outcome.lock_owner, reason});
    }
    return Format(FileErrorPattern(catalogue, outcome.result), {file, reason});
}

// The error display's text for a file that is there but was not read.
std::string ReadErrorText(const Catalogue& catalogue, const StoreOutcome& outcome) {
    if (outcome.result == StoreResult::TooLarge) {
        // TRANSLATORS: the first %s is the file's path, the second the largest size read,
        // "64 MiB".
        return Format(catalogue.Translate("Cannot read file \"%s\". It holds more than %s, far "
                                          "more than any system.cfg, and is not read"),
                      {platform::AbsolutePath(outcome.path),
                       catalogue.Translate(config::kMaxConfigSizeText)});
    }
    return FileErrorText(catalogue, outcome);
}

// WriteConfig's work, a changed file told or left to the caller.
StoreResult WriteConfigTelling(const MessageSink& show, const Catalogue& catalogue,
                               const platform::FileMover& move, const std::string& path,
                               const config::LineList& lines, platform::CodePage code_page,
                               const config::ConfigSnapshot* expected, config::ConfigHold* hold,
                               bool tell_changed) {
    std::optional<config::RightsSave> rights_save;
    StoreOutcome outcome =
        config::WriteConfigFileAt(path, lines, code_page, expected, hold, rights_save);
    // The portable download has no mover: it says so before anything is asked.
    if (outcome.result == StoreResult::NeedsRights && !move) {
        outcome.result = StoreResult::NoMoverWithRights;
        outcome.path = rights_save->target;
    }
    if (outcome.result == StoreResult::NeedsRights) {
        show(
            // TRANSLATORS: shown before the system asks for the administrator's password to save.
            std::string(catalogue.Translate("Can't get direct write access to Kelvra folder.\r\n"
                                            "Please confirm you want to overwrite in the "
                                            "following step")));
        outcome = config::WriteWithRights(*rights_save, move);
    }
    const auto file = [&outcome] { return platform::AbsolutePath(outcome.path); };
    switch (outcome.result) {
        case StoreResult::Done:
            break;
        case StoreResult::Missing:
            // TRANSLATORS: shown when a Save finds no file to replace.
            show(std::string(catalogue.Translate("Error, system.cfg file not found.")));
            break;
        case StoreResult::ChangedMeanwhile:
            if (tell_changed) {
                // TRANSLATORS: %s is the file's path.
                show(Format(catalogue.Translate("\"%s\" was changed by another program since it "
                                                "was read; nothing was written."),
                            {file()}));
            }
            break;
        case StoreResult::PathNotPlain:
            show(UnplainPathText(catalogue, outcome));
            break;
        case StoreResult::TooLarge:
            // TRANSLATORS: the first %s is the file's path, the second the largest size saved,
            // "64 MiB".
            show(Format(catalogue.Translate("\"%s\" cannot be saved: the text would take more "
                                            "than %s, far more than any system.cfg; nothing was "
                                            "written."),
                        {file(), catalogue.Translate(config::kMaxConfigSizeText)}));
            break;
        case StoreResult::FolderTakesNoFile:
            // TRANSLATORS: the first %s is the file's path, the second the system's own
            // description of the error.
            show(Format(catalogue.Translate("\"%s\" cannot be saved: its folder takes no new file "
                                            "(%s), and an administrator's rights would not change "
                                            "that."),
                        {file(), SystemText(outcome.error)}));
            break;
        case StoreResult::NotMovableWithRights:
            // TRANSLATORS: %s is the file's path.
            show(Format(catalogue.Translate("\"%s\" cannot be saved with an administrator's "
                                            "rights: only a file named system.cfg can be."),
                        {file()}));
            break;
        case StoreResult::NoMoverWithRights:
            show(NoMoverWithRightsText(catalogue, outcome.path));
            break;
        case StoreResult::MoveFailed:
            if (outcome.no_agent) {
                show(std::string(catalogue.Translate(config::kNoAgentMessage)));
            }
            // TRANSLATORS: shown when the save with the administrator's rights failed or the
            // password was not given; "movefile" is the name of the failed step.
            show(std::string(catalogue.Translate("Fatal error, movefile failed or was cancelled")));
            break;
        default:
            if (outcome.with_rights) {
                // TRANSLATORS: %s says which file could not be opened, created, read or written,
                // and why.
                show(Format(catalogue.Translate("Fatal error, cannot conitnue: %s"),
                            {FileErrorText(catalogue, outcome)}));
            } else {
                // TRANSLATORS: %s says which file could not be opened, created, read or written,
                // and why. Dovan is the name of the program the message was first written for.
                show(Format(catalogue.Translate("Can't get write access to system.cfg file. Try "
                                                "running Dovan as admin. Err = %s"),
                            {FileErrorText(catalogue, outcome)}));
            }
            break;
    }
    return outcome.result;
}

}  // namespace

ConfigRead ReadConfig(const MessageSink& show, const Catalogue& catalogue, const std::string& path,
                      config::LineList& lines, platform::CodePage code_page) {
    std::optional<std::size_t> cut_line;
    return ReadConfig(show, catalogue, path, lines, cut_line, code_page);
}

ConfigRead ReadConfig(const MessageSink& show, const Catalogue& catalogue, const std::string& path,
                      config::LineList& lines, std::optional<std::size_t>& cut_line,
                      platform::CodePage code_page) {
    config::ConfigSnapshot snapshot;
    return ReadConfig(show, catalogue, path, lines, cut_line, snapshot, code_page);
}

ConfigRead ReadConfig(const MessageSink& show, const Catalogue& catalogue, const std::string& path,
                      config::LineList& lines, std::optional<std::size_t>& cut_line,
                      config::ConfigSnapshot& snapshot, platform::CodePage code_page) {
    const StoreOutcome outcome =
        config::ReadConfigFileAt(path, lines, cut_line, snapshot, code_page);
    ConfigRead read;
    switch (outcome.result) {
        case StoreResult::Done:
            read.read = true;
            break;
        case StoreResult::Missing:
            show(std::string(catalogue.Translate(
                // TRANSLATORS: shown when a Load finds no file; Kelvra is the game.
                "system.cfg file not found, make sure Kelvra path is correctly set")));
            break;
        default:
            read.error = ReadErrorText(catalogue, outcome);
            break;
    }
    return read;
}

bool WriteConfig(const MessageSink& show, const Catalogue& catalogue,
                 const platform::FileMover& move, const std::string& path,
                 const config::LineList& lines, platform::CodePage code_page) {
    return WriteConfigTelling(show, catalogue, move, path, lines, code_page, nullptr, nullptr,
                              true) == StoreResult::Done;
}

StoreResult WriteConfigUnchangedSince(const MessageSink& show, const Catalogue& catalogue,
                                      const platform::FileMover& move, const std::string& path,
                                      const config::LineList& lines,
                                      const config::ConfigSnapshot& expected,
                                      platform::CodePage code_page, config::ConfigHold* hold) {
    return WriteConfigTelling(show, catalogue, move, path, lines, code_page, &expected, hold,
                              false);
}

}  // namespace editor
