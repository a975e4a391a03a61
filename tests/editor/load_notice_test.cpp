// The notice that a Load shows when a NUL byte cut the file's text short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/codec.h"
#include "config/store.h"
#include "editor/editor_commands.h"
#include "platform/message_sink.h"
#include "support/bytes.h"
#include "support/scratch_folder.h"

namespace {

using config::LineList;

// Records what the window is asked to show, in order with the messages.
class RecordingView : public editor::EditorView {
public:
    explicit RecordingView(std::vector<std::string>& events) : events_(events) {}
    std::optional<std::string> ChooseFile() override { return choice; }
    void ShowError(const std::string& text) override { events_.push_back("error: " + text); }
    LineList TextLines() const override { return shown; }
    void ShowLines(const LineList& lines) override {
        shown = lines;
        events_.push_back("lines: " + std::to_string(lines.size()));
    }
    void SetSaveEnabled(bool) override {}
    bool AskYesNo(const std::string& question) override {
        events_.push_back("question: " + question);
        return false;
    }

    std::optional<std::string> choice;
    LineList shown;

private:
    std::vector<std::string>& events_;
};

class LoadNotice : public testing::Test {
protected:
    void SetUp() override {
        previous_ = platform::SetMessageHandler(
            [this](const std::string& text) { events_.push_back("message: " + text); });
    }
    void TearDown() override { platform::SetMessageHandler(previous_); }

    std::vector<std::string> Load(const platform::Bytes& plain) {
        test_support::WriteFile(path_, config::FlipConfigBytes(plain));
        view_.choice = path_;
        events_.clear();
        commands_.Load();
        return events_;
    }

    test_support::ScratchFolder folder_;
    const std::string path_ = folder_ / "system.cfg";
    std::vector<std::string> events_;
    RecordingView view_{events_};
    editor::EditorCommands commands_{view_};
    platform::MessageHandler previous_;
};

std::string Notice(int line) {
    return "message: The file's text stops at line " + std::to_string(line) +
           ", cut by a NUL character.\r\nSaving would drop everything after it.";
}

TEST_F(LoadNotice, FollowsTheShownLinesAndNamesTheLineOfTheNul) {
    using test_support::Bytes;
    using test_support::Concat;
    const struct {
        platform::Bytes plain;
        std::vector<std::string> events;
    } cases[] = {
        // Inside the fourth line: its start is kept.
        {Concat({Bytes("k1\r\nk2\r\nk3\r\nab"), Bytes({0}), Bytes("lost\r\nmore\r\n")}),
         {"lines: 4", Notice(4)}},
        // At the start of a line, and at the very start of the file.
        {Concat({Bytes("k1\r\n"), Bytes({0}), Bytes("lost")}), {"lines: 1", Notice(2)}},
        {Concat({Bytes({0}), Bytes("lost")}), {"lines: 0", Notice(1)}},
        // No NUL, no notice.
        {Bytes("k1\r\nk2\r\n"), {"lines: 2"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Load(c.plain), c.events);
    }
}

}  // namespace
