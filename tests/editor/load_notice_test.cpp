// The notice that a Load shows when a NUL byte cut the file's text short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/codec.h"
#include "config/store.h"
#include "editor/editor_commands.h"
#include "support/bytes.h"
#include "support/english.h"
#include "support/fake_view.h"
#include "support/scratch_folder.h"

namespace {

// Each message with the number of lines the window showed when it came.
class CountingView : public test_support::FakeView {
public:
    explicit CountingView(std::vector<std::string>& events) : events_(events) {}

    void ShowMessage(const std::string& message) override {
        events_.push_back("message after " + std::to_string(text.size()) + " lines: " + message);
    }

private:
    std::vector<std::string>& events_;
};

class LoadNotice : public testing::Test {
protected:
    std::vector<std::string> Load(const platform::Bytes& plain) {
        test_support::WriteFile(path_, config::FlipConfigBytes(plain));
        view_.choices.push_back(path_);
        events_.clear();
        commands_.Load();
        events_.push_back("lines: " + std::to_string(view_.text.size()));
        return events_;
    }

    test_support::ScratchFolder folder_;
    const std::string path_ = folder_ / "system.cfg";
    std::vector<std::string> events_;
    CountingView view_{events_};
    editor::EditorCommands commands_{view_, test_support::kEnglish,
                                     platform::CodePage::Windows1252()};
};

std::string Notice(int lines, int line) {
    return "message after " + std::to_string(lines) + " lines: The file's text stops at line " +
           std::to_string(line) +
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
         {Notice(4, 4), "lines: 4"}},
        // At the start of a line, and at the very start of the file.
        {Concat({Bytes("k1\r\n"), Bytes({0}), Bytes("lost")}), {Notice(1, 2), "lines: 1"}},
        {Concat({Bytes({0}), Bytes("lost")}), {Notice(0, 1), "lines: 0"}},
        // No NUL, no notice.
        {Bytes("k1\r\nk2\r\n"), {"lines: 2"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Load(c.plain), c.events);
    }
}

}  // namespace
