#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "config/line_list.h"
#include "editor/editor_view.h"
#include "support/message_log.h"

namespace test_support {

// A window without widgets: it answers the open dialog and the questions from queues and records
// what it shows, its message boxes in `log` when one is given, and the path each open dialog was
// opened on.
class FakeView : public editor::EditorView {
public:
    std::deque<std::optional<std::string>> choices;
    std::vector<std::string> dialogs_opened_on;
    std::deque<bool> answers;
    config::LineList text;
    bool save_enabled = false;
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    MessageLog* log = nullptr;

    std::optional<std::string> ChooseFile(const std::string& last_chosen) override {
        dialogs_opened_on.push_back(last_chosen);
        std::optional<std::string> choice = choices.front();
        choices.pop_front();
        return choice;
    }
    void ShowMessage(const std::string& message) override {
        if (log != nullptr) {
            log->Show(message);
        }
    }
    void ShowError(const std::string& message) override { errors.push_back(message); }
    config::LineList TextLines() const override { return text; }
    void ShowLines(const config::LineList& lines) override { text = lines; }
    void SetSaveEnabled(bool enabled) override { save_enabled = enabled; }
    bool AskYesNo(const std::string& question) override {
        questions.push_back(question);
        const bool answer = !answers.empty() && answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        return answer;
    }
};

}  // namespace test_support
