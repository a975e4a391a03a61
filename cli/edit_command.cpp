#include "cli/edit_command.h"

#include <cstdint>
#include <optional>

#include "cli/reporting.h"
#include "cli/stored_file.h"
#include "cli/text_form.h"
#include "config/path_parts.h"
#include "config/storable.h"
#include "platform/file_system.h"
#include "platform/unique_names.h"
#include "platform/user_command.h"

namespace cli {
namespace {

using platform::ErrorCode;
using platform::ExclusiveFile;

// $VISUAL, then $EDITOR, as every Unix tool reads them; an empty one counts as unset.
std::string ChosenEditor() {
    for (const char* name : {"VISUAL", "EDITOR"}) {
        if (std::optional<std::string> value = platform::EnvironmentVariable(name);
            value && !value->empty()) {
            return *value;
        }
    }
    return platform::DefaultTextEditor();
}

// The text goes where only this user can read it, into a file made for the purpose: another
// user's file or link of the same name is never written through.
ErrorCode CreateTextFile(const std::string& text, std::string& path) {
    std::string folder;
    if (const ErrorCode error = platform::PrivateTempFolder(folder)) {
        path = folder;
        return error;
    }
    const std::string stem = config::AddTrailingSeparator(folder) + "syscfg-" +
                             std::to_string(platform::ProcessNumber()) + "-";
    ExclusiveFile file;
    ErrorCode error = 0;
    for (int attempt = 0; attempt < platform::kNameAttempts; ++attempt) {
        path = stem + std::to_string(attempt) + ".txt";
        error = ExclusiveFile::Open(path, platform::FileAccess::Write,
                                    platform::FileCreation::CreateNew, file);
        if (!platform::IsAlreadyExistsError(error)) {
            break;
        }
    }
    if (error != 0) {
        return error;
    }
    error = file.WriteAll({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    const ErrorCode close_error = file.Close();
    if (error != 0 || close_error != 0) {
        platform::RemoveFile(path);
    }
    return error != 0 ? error : close_error;
}

ErrorCode ReadTextFile(const std::string& path, std::string& text) {
    ExclusiveFile file;
    if (const ErrorCode error = ExclusiveFile::Open(path, platform::FileAccess::Read,
                                                    platform::FileCreation::OpenExisting, file)) {
        return error;
    }
    platform::Bytes bytes;
    const ErrorCode error = file.ReadAll(bytes);
    text.assign(bytes.begin(), bytes.end());
    return error;
}

// The edited text stored when its lines changed.
int StoreEditedLines(const translations::Catalogue& catalogue, const std::string& path,
                     platform::CodePage code_page, bool replace_twins, const std::string& text_path,
                     const config::LineList& original, const config::ConfigSnapshot& read) {
    std::string text;
    if (const ErrorCode error = ReadTextFile(text_path, text)) {
        return ReportCannotReadBack(catalogue, text_path, error);
    }
    TextProblem problem;
    const std::optional<config::LineList> edited =
        LinesFromText(text, TextForm::Utf8, code_page, problem);
    if (!edited) {
        return ReportTextProblem(catalogue, TextSource::EditedText, problem);
    }
    if (*edited == original) {
        return ReportNoChanges(catalogue);
    }
    return WriteStoredFileUnchangedSince(
        catalogue, path, code_page,
        replace_twins ? config::WithTwinsReplaced(*edited, code_page) : *edited, read);
}

// After the editor has ended well: whenever the lines changed but could not be stored, the user's
// edits stay in the text file for a second try.
int StoreEditedText(const translations::Catalogue& catalogue, const std::string& path,
                    platform::CodePage code_page, bool replace_twins, const std::string& text_path,
                    const config::LineList& original, const config::ConfigSnapshot& read) {
    const int status =
        StoreEditedLines(catalogue, path, code_page, replace_twins, text_path, original, read);
    if (status == kSuccess) {
        platform::RemoveFile(text_path);
    } else {
        ReportEditedTextKept(catalogue, text_path);
    }
    return status;
}

// An editor may end with a failure after the user saved their work in it (vi does after any
// error met while editing): nothing is stored then, but the work is not thrown away either.
void KeepChangedText(const translations::Catalogue& catalogue, const std::string& text_path,
                     const std::string& given) {
    std::string text;
    if (ReadTextFile(text_path, text) == 0 && text == given) {
        platform::RemoveFile(text_path);
    } else if (platform::FileExists(text_path)) {
        ReportEditedTextKept(catalogue, text_path);
    }
}

}  // namespace

int Edit(const translations::Catalogue& catalogue, const std::string& path,
         platform::CodePage code_page, bool replace_twins) {
    config::LineList lines;
    config::ConfigSnapshot read;
    if (const int status =
            ReadStoredFile(catalogue, path, code_page, lines, ReadPurpose::Rewrite, read)) {
        return status;
    }
    std::string text_path;
    if (const ErrorCode error =
            CreateTextFile(TextFromLines(lines, TextForm::Utf8, code_page), text_path)) {
        return ReportCannotCreateTextFile(catalogue, text_path, error);
    }
    const std::string editor = ChosenEditor();
    const platform::CommandOutcome outcome = platform::RunUserCommand(editor, text_path);
    if (!outcome.succeeded) {
        const int status = outcome.start_error != 0
                               ? ReportCannotRunEditor(catalogue, editor, outcome.start_error)
                               : ReportEditorFailed(catalogue, editor, outcome);
        KeepChangedText(catalogue, text_path, TextFromLines(lines, TextForm::Utf8, code_page));
        return status;
    }
    return StoreEditedText(catalogue, path, code_page, replace_twins, text_path, lines, read);
}

}  // namespace cli
