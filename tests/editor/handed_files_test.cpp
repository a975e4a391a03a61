#include "editor/handed_files.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "config/codec.h"
#include "config/store.h"
#include "support/english.h"
#include "support/expected_messages.h"
#include "support/file_contents.h"
#include "support/message_log.h"
#include "support/scratch_folder.h"

namespace {

using namespace test_support::expected;

using config::LineList;
using editor::EditorState;

// A window without widgets whose open dialog a handed file never opens: the test opens it once,
// after the handed files, to see the path it is opened on, and cancels it. Nothing here saves, so
// no question is asked either.
class NoDialogView : public editor::EditorView {
public:
    LineList text{u"typed"};
    bool save_enabled = false;
    test_support::MessageLog* log = nullptr;
    std::vector<std::string> dialogs_opened_on;

    std::optional<std::string> ChooseFile(const std::string& last_chosen) override {
        dialogs_opened_on.push_back(last_chosen);
        return std::nullopt;
    }
    void ShowMessage(const std::string& message) override { log->Show(message); }
    void ShowError(const std::string& message) override { ADD_FAILURE() << message; }
    LineList TextLines() const override { return text; }
    void ShowLines(const LineList& lines) override { text = lines; }
    void SetSaveEnabled(bool enabled) override { save_enabled = enabled; }
    bool AskYesNo(const std::string& question) override {
        ADD_FAILURE() << "asked: " << question;
        return false;
    }
};

struct HandedCase {
    const char* name;
    std::vector<std::string> handed;    // names in the scratch folder
    std::vector<std::string> messages;  // "{folder}" stands for the scratch folder's path
    bool loaded;
    bool load_began;
};

void PrintTo(const HandedCase& c, std::ostream* out) { *out << c.name; }

class HandedFiles : public testing::TestWithParam<HandedCase> {
protected:
    void SetUp() override {
        view_.log = &log_;
        test_support::WriteFile(
            folder_ / "system.cfg",
            config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
        test_support::WriteFile(
            folder_ / "other.cfg",
            config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
    }

    const LineList kLines{u"[Kelvra]", u"version=3", u"lang=en", u"width=1920"};
    test_support::ScratchFolder folder_;
    NoDialogView view_;
    editor::EditorCommands commands_{view_, test_support::kEnglish,
                                     platform::CodePage::Windows1252()};
    test_support::MessageLog log_;
};

// One file is loaded as if chosen in the open dialog, a missing one included, whose read then
// reports it; more than one, or a folder, gets one box and leaves everything as it was.
TEST_P(HandedFiles, LoadOneFileOrRefuseWithOneBox) {
    const HandedCase& c = GetParam();
    std::vector<std::string> paths;
    for (const std::string& name : c.handed) {
        paths.push_back(name == "." ? folder_.path() : folder_ / name);
    }
    std::vector<std::string> expected;
    for (std::string message : c.messages) {
        if (const auto at = message.find("{folder}"); at != std::string::npos) {
            message.replace(at, 8, folder_.path());
        }
        expected.push_back(message);
    }

    editor::LoadHandedFiles(view_, commands_, paths);

    EXPECT_EQ(log_.messages(), expected);
    EXPECT_TRUE(view_.dialogs_opened_on.empty());
    // The open dialog then opens on the path handed to the Load, as on one confirmed in it.
    commands_.Load();
    EXPECT_EQ(view_.dialogs_opened_on,
              std::vector<std::string>{c.load_began ? paths.front() : std::string()});
    EXPECT_EQ(commands_.config_path(), c.load_began ? paths.front() : std::string());
    EXPECT_EQ(view_.text, c.loaded ? kLines : LineList{u"typed"});
    EXPECT_EQ(view_.save_enabled, c.loaded);
    EXPECT_EQ(commands_.state(), c.loaded       ? EditorState::Loaded
                                 : c.load_began ? EditorState::PathChosen
                                                : EditorState::Fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Handed, HandedFiles,
    testing::Values(
        HandedCase{"Nothing", {}, {}, false, false},
        HandedCase{"OneFile", {"system.cfg"}, {}, true, true},
        HandedCase{"MissingFile", {"missing.cfg"}, {kNotFoundOnLoad, kReadFailed}, false, true},
        HandedCase{"TwoFiles", {"system.cfg", "other.cfg"}, {kSeveralFilesHanded}, false, false},
        HandedCase{"AFolder", {"."}, {NotAFile("{folder}")}, false, false}),
    [](const testing::TestParamInfo<HandedCase>& param_info) { return param_info.param.name; });

}  // namespace
