#include "editor/editor_commands.h"

#include <exception>
#include <utility>
#include <vector>

#include "config/storable.h"
#include "config/store.h"
#include "editor/messages.h"
#include "running_client/running_client.h"

namespace editor {

void EditorCommands::Load() {
    RunShowingErrors([this] { LoadChosenFile(); });
}

void EditorCommands::LoadFile(const std::string& path) {
    RunShowingErrors([this, &path] { LoadPath(path); });
}

void EditorCommands::Save() {
    // The button is disabled until a Load succeeds; a disabled button does nothing.
    if (state_ != EditorState::Loaded) {
        return;
    }
    RunShowingErrors([this] { SaveShownText(); });
}

// Another program, or another window of this one, may have saved the file since it was loaded:
// its edit is overwritten only when the user says so. The hold keeps any other save of ours out
// between the look and the write, waiting for one under way. A change made after the look (while
// the administrator's password is asked for, say) stops the write, and the user is asked again.
void EditorCommands::SaveShownText() {
    config::LineList lines = view_.TextLines();
    if (!MayStore(lines)) {
        return;
    }
    config::StoreResult result = config::StoreResult::ChangedMeanwhile;
    while (result == config::StoreResult::ChangedMeanwhile) {
        config::ConfigHold hold(ConfigPath);
        config::ConfigSnapshot replaced = shown_file_;
        if (config::ConfigChangedSinceAt(ConfigPath, shown_file_, &hold)) {
            hold.Release();
            if (!view_.AskYesNo(messages::ChangedSinceLoadQuestion(catalogue_, ConfigPath))) {
                return;
            }
            config::SnapshotConfigAt(ConfigPath, replaced);
        }
        result = WriteConfigUnchangedSince(show_, catalogue_, move_, ConfigPath, lines, replaced,
                                           code_page_, &hold);
    }
    const bool saved = result == config::StoreResult::Done;
    if (saved) {
        config::SnapshotConfigAt(ConfigPath, shown_file_);
    }
    Show(std::string(catalogue_.Translate(saved ? messages::kSaved : messages::kEditFailed)));
}

// What is asked and refused before anything is touched: text that would come back otherwise is
// never written, text that a NUL cut short only when the user says so, once per Load, and
// characters that the code page stores as their twins only when the user agrees to see the twins
// in their place, so that the window shows what is stored.
bool EditorCommands::MayStore(config::LineList& lines) {
    if (const std::optional<config::UnstorableLine> unstorable =
            config::FirstUnstorableLineWithTwinsReplaced(lines, code_page_)) {
        Show(messages::UnstorableLineText(catalogue_, *unstorable, code_page_));
        Show(std::string(catalogue_.Translate(messages::kEditFailed)));
        return false;
    }
    if (unconfirmed_cut_line_) {
        if (!view_.AskYesNo(messages::SaveCutTextQuestion(catalogue_, *unconfirmed_cut_line_))) {
            return false;
        }
        unconfirmed_cut_line_.reset();
    }
    if (const std::vector<config::TwinReplacement> twins =
            config::TwinReplacements(lines, code_page_);
        !twins.empty()) {
        if (!view_.AskYesNo(messages::ReplaceTwinsQuestion(catalogue_, twins, code_page_))) {
            return false;
        }
        lines = config::WithTwinsReplaced(lines, code_page_);
        view_.ShowLines(lines);
    }
    return true;
}

void EditorCommands::LoadChosenFile() {
    const std::optional<std::string> chosen = view_.ChooseFile(last_chosen_path_);
    if (!chosen) {
        return;
    }
    LoadPath(*chosen);
}

void EditorCommands::LoadPath(const std::string& path) {
    last_chosen_path_ = path;
    ConfigPath = path;
    if (running_client::IsClientRunning()) {
        Show(std::string(catalogue_.Translate(running_client::kClientRunningWarning)));
    }
    config::LineList lines;
    std::optional<std::size_t> cut_line;
    config::ConfigSnapshot read;
    const ConfigRead result = ReadKeepingShownFile(lines, cut_line, read);
    // A file that is there but cannot be read ends the Load in the error display, nothing after.
    if (result.error) {
        view_.ShowError(ErrorDisplayText(catalogue_, *result.error));
        return;
    }
    if (!result.read) {
        Show(std::string(catalogue_.Translate(messages::kReadFailed)));
        return;
    }
    view_.ShowLines(lines);
    view_.SetSaveEnabled(true);
    shown_path_ = ConfigPath;
    shown_file_ = std::move(read);
    unconfirmed_cut_line_ = cut_line;
    state_ = EditorState::Loaded;
    if (cut_line) {
        Show(messages::CutTextNotice(catalogue_, *cut_line));
    }
}

ConfigRead EditorCommands::ReadKeepingShownFile(config::LineList& lines,
                                                std::optional<std::size_t>& cut_line,
                                                config::ConfigSnapshot& read) {
    ConfigRead result;
    try {
        result = ReadConfig(show_, catalogue_, ConfigPath, lines, cut_line, read, code_page_);
    } catch (...) {
        KeepShownFile();
        throw;
    }
    if (!result.read) {
        KeepShownFile();
    }
    return result;
}

// A failed Load after a successful one leaves the earlier file's text on screen with Save
// enabled; Save must keep writing to that file, not to the one that could not be read.
void EditorCommands::KeepShownFile() {
    if (state_ == EditorState::Loaded) {
        ConfigPath = shown_path_;
    } else {
        state_ = EditorState::PathChosen;
    }
}

// An error of the editor's own (memory running out, say) ends the command where it arose; the
// window stays as the command left it.
void EditorCommands::RunShowingErrors(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        view_.ShowError(ErrorDisplayText(catalogue_, error.what()));
    }
}

std::string ErrorDisplayText(const translations::Catalogue& catalogue, std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        // TRANSLATORS: a message in the error display, %s, ended with a full stop.
        return translations::Format(catalogue.TranslateIn("error display", "%s."), {message});
    }
    return message;
}

}  // namespace editor
