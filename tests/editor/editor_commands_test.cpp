#include "editor/editor_commands.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/codec.h"
#include "config/store.h"
#include "editor/messages.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "support/bytes.h"
#include "support/english.h"
#include "support/expected_messages.h"
#include "support/fake_view.h"
#include "support/message_log.h"
#include "support/scratch_folder.h"

namespace {

using namespace test_support::expected;

using config::LineList;
using editor::EditorState;
using test_support::FakeView;
using test_support::MessageLog;
using test_support::ScratchFolder;

class Commands : public testing::Test {
protected:
    void SetUp() override {
        view_.log = &log_;
        test_support::WriteFile(
            first_, config::EncodeConfigLines(kFirst, platform::CodePage::Windows1252()));
        test_support::WriteFile(
            second_, config::EncodeConfigLines(kSecond, platform::CodePage::Windows1252()));
    }

    const LineList kFirst{u"a=1", u"b=2", u"c=3", u"d=4"};
    const LineList kSecond{u"x=9"};
    ScratchFolder folder_;
    const std::string first_ = folder_ / "first.cfg";
    const std::string second_ = folder_ / "second.cfg";
    const std::string missing_ = folder_ / "missing.cfg";
    FakeView view_;
    editor::EditorCommands commands_{view_, test_support::kEnglish,
                                     platform::CodePage::Windows1252()};
    MessageLog log_;
};

TEST_F(Commands, StartFreshAndSaveDoesNothingBeforeALoad) {
    EXPECT_EQ(commands_.state(), EditorState::Fresh);
    view_.text = {u"typed"};
    commands_.Save();
    EXPECT_TRUE(log_.messages().empty());
    EXPECT_TRUE(commands_.config_path().empty());
}

TEST_F(Commands, CancelChangesNothingInAnyState) {
    view_.choices = {std::nullopt, first_, std::nullopt};
    commands_.Load();
    EXPECT_EQ(commands_.state(), EditorState::Fresh);
    EXPECT_TRUE(commands_.config_path().empty());
    commands_.Load();
    commands_.Load();
    EXPECT_EQ(commands_.state(), EditorState::Loaded);
    EXPECT_EQ(commands_.config_path(), first_);
    EXPECT_EQ(view_.text, kFirst);
    EXPECT_TRUE(log_.messages().empty());
}

// The open dialog opens on the path confirmed last, whether its read then succeeded or not; a
// cancel keeps it.
TEST_F(Commands, OpenDialogOpensOnTheLastConfirmedPath) {
    view_.choices = {first_, std::nullopt, missing_, std::nullopt, second_};
    for (std::size_t load = 0; load < 5; ++load) {
        commands_.Load();
    }
    EXPECT_EQ(view_.dialogs_opened_on,
              (std::vector<std::string>{"", first_, first_, missing_, missing_}));
}

TEST_F(Commands, FailedLoadBeforeAnySuccessKeepsTheChosenPath) {
    view_.choices = {missing_};
    view_.text = {u"typed"};
    commands_.Load();
    EXPECT_EQ(commands_.state(), EditorState::PathChosen);
    EXPECT_EQ(commands_.config_path(), missing_);
    EXPECT_EQ(view_.text, LineList{u"typed"});
    EXPECT_FALSE(view_.save_enabled);
    EXPECT_EQ(log_.messages(), (std::vector<std::string>{kNotFoundOnLoad, kReadFailed}));
}

// The text on screen came from the first file; a Save after a failed Load must not put it into
// the file that could not be read.
TEST_F(Commands, FailedLoadAfterASuccessKeepsSavingWhereTheTextCameFrom) {
    view_.choices = {first_, missing_};
    commands_.Load();
    commands_.Load();
    EXPECT_EQ(commands_.state(), EditorState::Loaded);
    EXPECT_EQ(commands_.config_path(), first_);
    EXPECT_TRUE(view_.save_enabled);

    view_.text = {u"a=1", u"edited"};
    commands_.Save();
    EXPECT_EQ(test_support::ReadFile(first_),
              config::EncodeConfigLines(view_.text, platform::CodePage::Windows1252()));
    EXPECT_FALSE(test_support::PathExists(missing_));
}

TEST_F(Commands, ReadErrorGoesToTheErrorDisplayAndKeepsTheShownFile) {
    view_.choices = {first_, second_};
    commands_.Load();
    // Far larger than any config file: it is not read.
    std::filesystem::resize_file(second_, config::kMaxConfigBytes + 1);
    commands_.Load();
    EXPECT_EQ(view_.errors, std::vector<std::string>{editor::ErrorDisplayText(
                                test_support::kEnglish,
                                "Cannot read file \"" + second_ + "\". It holds more than " +
                                    config::kMaxConfigSizeText +
                                    ", far more than any system.cfg, and is not read")});
    EXPECT_TRUE(log_.messages().empty());
    EXPECT_EQ(commands_.config_path(), first_);
    EXPECT_EQ(view_.text, kFirst);
}

TEST_F(Commands, SecondLoadReplacesTheTextAndSaveKeepsTheState) {
    view_.choices = {first_, second_};
    commands_.Load();
    view_.text = {u"unsaved edit"};
    commands_.Load();
    EXPECT_EQ(view_.text, kSecond);
    EXPECT_EQ(commands_.config_path(), second_);

    std::filesystem::remove(second_);
    commands_.Save();
    EXPECT_EQ(log_.messages(), (std::vector<std::string>{kNotFoundOnSave, kEditFailed}));
    EXPECT_EQ(commands_.state(), EditorState::Loaded);
    EXPECT_TRUE(view_.save_enabled);
}

// A message gets a full stop at its end, unless it already ends in one, in other punctuation that
// closes a sentence or a phrase (! " ' ) , -) or in a blank. A slash closes nothing.
TEST(ErrorDisplay, EndsAMessageWithAFullStopUnlessItEndsInPunctuationOrABlank) {
    const std::string getting_a_full_stop[] = {
        "Permission denied",
        "error 5",
        "caf\xC3\xA9",
        "path a/b/",
    };
    for (const std::string& message : getting_a_full_stop) {
        EXPECT_EQ(editor::ErrorDisplayText(test_support::kEnglish, message), message + ".")
            << message;
    }
    const std::string shown_as_they_are[] = {
        "Done.", "Really!", "name \"x\"", "it's '", "(maybe)", "list,", "dash-", "blank ", "",
    };
    for (const std::string& message : shown_as_they_are) {
        EXPECT_EQ(editor::ErrorDisplayText(test_support::kEnglish, message), message) << message;
    }
}

// Another program, or another window, saved the file after this window loaded it: Save asks before
// overwriting that edit, No the default. Nothing changed, Save is as it always was.
struct ChangedOnDiskCase {
    const char* name;
    std::function<void(const std::string& path)> change;
    std::deque<bool> answers;
    bool asked;
    bool written;
};

void PrintTo(const ChangedOnDiskCase& c, std::ostream* out) { *out << c.name; }

class SaveAfterAChangeOnDisk : public Commands,
                               public testing::WithParamInterface<ChangedOnDiskCase> {};

TEST_P(SaveAfterAChangeOnDisk, AsksBeforeOverwritingAndNoKeepsTheOtherEdit) {
    const ChangedOnDiskCase& c = GetParam();
    view_.choices = {first_};
    commands_.Load();
    c.change(first_);
    const platform::Bytes on_disk = test_support::ReadFile(first_);
    view_.text = {u"a=1", u"mine"};
    view_.answers = c.answers;
    commands_.Save();

    const std::vector<std::string> question{
        editor::messages::ChangedSinceLoadQuestion(test_support::kEnglish, first_)};
    EXPECT_EQ(view_.questions, c.asked ? question : std::vector<std::string>{});
    EXPECT_EQ(test_support::ReadFile(first_),
              c.written ? config::EncodeConfigLines(view_.text, platform::CodePage::Windows1252())
                        : on_disk);
    EXPECT_EQ(log_.messages(),
              c.written ? std::vector<std::string>{kSaved} : std::vector<std::string>{});
    EXPECT_EQ(view_.text, (LineList{u"a=1", u"mine"}));
    EXPECT_EQ(commands_.state(), EditorState::Loaded);

    // What this window saved is what it now compares with: the next Save asks nothing.
    if (c.written) {
        view_.questions.clear();
        commands_.Save();
        EXPECT_TRUE(view_.questions.empty());
        EXPECT_EQ(log_.messages(), (std::vector<std::string>{kSaved, kSaved}));
    }
}

void OtherBytes(const std::string& path) {
    test_support::WriteFile(
        path, config::EncodeConfigLines({u"a=1", u"theirs"}, platform::CodePage::Windows1252()));
}

// The same bytes in another file, put in place as a save of ours or of many editors does.
void AnotherFileInPlace(const std::string& path) {
    const platform::Bytes bytes = test_support::ReadFile(path);
    test_support::WriteFile(path + ".new", bytes);
    std::filesystem::rename(path + ".new", path);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SaveAfterAChangeOnDisk,
    testing::Values(ChangedOnDiskCase{"Unchanged", [](const std::string&) {}, {}, false, true},
                    ChangedOnDiskCase{"SameBytesWrittenAgain",
                                      [](const std::string& path) {
                                          test_support::WriteFile(path,
                                                                  test_support::ReadFile(path));
                                      },
                                      {},
                                      false,
                                      true},
                    ChangedOnDiskCase{"OtherBytesNo", OtherBytes, {false}, true, false},
                    ChangedOnDiskCase{"OtherBytesYes", OtherBytes, {true}, true, true},
                    ChangedOnDiskCase{"AnotherFileNo", AnotherFileInPlace, {false}, true, false},
                    ChangedOnDiskCase{"AnotherFileYes", AnotherFileInPlace, {true}, true, true}),
    [](const testing::TestParamInfo<ChangedOnDiskCase>& param_info) {
        return param_info.param.name;
    });

// A file handed to the editor from outside the window is loaded as a chosen one is: what it held
// then is what Save compares with.
TEST_F(Commands, HandedFileIsComparedOnSaveLikeAChosenOne) {
    commands_.LoadFile(first_);
    ASSERT_EQ(commands_.state(), EditorState::Loaded);
    OtherBytes(first_);
    const platform::Bytes theirs = test_support::ReadFile(first_);
    view_.text = {u"a=1", u"mine"};
    view_.answers = {false};
    commands_.Save();

    EXPECT_EQ(view_.questions, std::vector<std::string>{editor::messages::ChangedSinceLoadQuestion(
                                   test_support::kEnglish, first_)});
    EXPECT_EQ(test_support::ReadFile(first_), theirs);
    EXPECT_TRUE(log_.messages().empty());
}

// Each commands object edits its own file: two windows on two files load, save and ask about
// changes on disk each for its own, whichever runs when.
TEST_F(Commands, TwoCommandsObjectsEditTwoFilesSideBySide) {
    FakeView other_view;
    MessageLog other_log;
    other_view.log = &other_log;
    editor::EditorCommands other{other_view, test_support::kEnglish,
                                 platform::CodePage::Windows1252()};

    view_.choices = {first_};
    commands_.Load();
    other.LoadFile(second_);
    EXPECT_EQ(commands_.config_path(), first_);
    EXPECT_EQ(other.config_path(), second_);
    EXPECT_EQ(view_.text, kFirst);
    EXPECT_EQ(other_view.text, kSecond);

    view_.text = {u"a=1", u"mine"};
    other_view.text = {u"x=9", u"theirs"};
    other.Save();
    commands_.Save();
    EXPECT_EQ(test_support::ReadFile(first_),
              config::EncodeConfigLines(view_.text, platform::CodePage::Windows1252()));
    EXPECT_EQ(test_support::ReadFile(second_),
              config::EncodeConfigLines(other_view.text, platform::CodePage::Windows1252()));

    // A change on disk to the second file is the second window's question only.
    OtherBytes(second_);
    commands_.Save();
    other_view.answers = {false};
    other.Save();
    EXPECT_TRUE(view_.questions.empty());
    EXPECT_EQ(other_view.questions,
              std::vector<std::string>{
                  editor::messages::ChangedSinceLoadQuestion(test_support::kEnglish, second_)});
    EXPECT_EQ(log_.messages(), (std::vector<std::string>{kSaved, kSaved}));
    EXPECT_EQ(other_log.messages(), std::vector<std::string>{kSaved});

    // A failed Load in one leaves the other's file as it was.
    other_view.choices = {missing_};
    other.Load();
    EXPECT_EQ(other.config_path(), second_);
    EXPECT_EQ(commands_.config_path(), first_);
}

}  // namespace

// Text that would come back from the file otherwise is refused before anything is looked at or
// written: the file's change on disk is not even asked about, and a missing file not reported.
TEST_F(Commands, SaveRefusesTextThatWouldNotComeBackAndKeepsEverything) {
    const platform::CodePage cyrillic = *platform::CodePageOfNumber(1251);
    editor::EditorCommands commands(view_, test_support::kEnglish, cyrillic);
    commands.LoadFile(first_);
    OtherBytes(first_);
    const platform::Bytes on_disk = test_support::ReadFile(first_);
    const LineList typed{u"a=1", u"b=2", u"c=\u0442\u0445",
                         u"x=\u041F\u0440\u0438\u0432\u0435\u0442 "
                         u"\u0445\u043E\u0440\u043E\u0448\u043E \u6F22 \u0442"};
    view_.text = typed;
    commands.Save();

    const std::string refusal =
        "Line 4 would not come back from the file as it is shown, so nothing was saved:\r\n"
        "\xD1\x82 (U+0442) and \xD1\x85 (U+0445) would become line breaks, since from the fourth "
        "line on the stored "
        "form turns their codes in Windows-1251 into line breaks;\r\n"
        "Windows-1251 has no \xE6\xBC\xA2 (U+6F22), which would be stored as another character.";
    EXPECT_EQ(log_.messages(), (std::vector<std::string>{refusal, kEditFailed}));
    EXPECT_TRUE(view_.questions.empty());
    EXPECT_EQ(test_support::ReadFile(first_), on_disk);
    EXPECT_EQ(view_.text, typed);
    EXPECT_TRUE(view_.save_enabled);
    EXPECT_EQ(commands.state(), EditorState::Loaded);

    std::filesystem::remove(first_);
    commands.Save();
    EXPECT_EQ(log_.messages(),
              (std::vector<std::string>{refusal, kEditFailed, refusal, kEditFailed}));
    EXPECT_FALSE(test_support::PathExists(first_));
}

// Characters that Shift JIS stores only as their twins: one question naming each replacement; No,
// the default, writes nothing and leaves the text; Yes puts the twins into the text and stores it.
TEST_F(Commands, SaveAsksBeforeStoringTwinsAndShowsThemInTheText) {
    const platform::CodePage shift_jis = *platform::CodePageOfNumber(932);
    editor::EditorCommands commands(view_, test_support::kEnglish, shift_jis);
    commands.LoadFile(first_);
    const platform::Bytes on_disk = test_support::ReadFile(first_);
    const LineList typed{u"a=1", u"b=2", u"c=3", u"d=\u301C\u2212\u301C"};
    const std::string question =
        "Shift JIS (code page 932) cannot store these characters of the text as they are, but "
        "stores their twins in their place:\r\n"
        "\xE3\x80\x9C (U+301C) \xE2\x86\x92 \xEF\xBD\x9E (U+FF5E)\r\n"
        "\xE2\x88\x92 (U+2212) \xE2\x86\x92 \xEF\xBC\x8D (U+FF0D)\r\n"
        "Replace them in the text and save?";
    view_.text = typed;
    commands.Save();
    EXPECT_EQ(view_.questions, std::vector<std::string>{question});
    EXPECT_TRUE(log_.messages().empty());
    EXPECT_EQ(view_.text, typed);
    EXPECT_EQ(test_support::ReadFile(first_), on_disk);

    view_.answers = {true};
    commands.Save();
    EXPECT_EQ(view_.questions, (std::vector<std::string>{question, question}));
    EXPECT_EQ(log_.messages(), std::vector<std::string>{kSaved});
    const LineList stored{u"a=1", u"b=2", u"c=3", u"d=\uFF5E\uFF0D\uFF5E"};
    EXPECT_EQ(view_.text, stored);
    EXPECT_EQ(test_support::ReadFile(first_), config::EncodeConfigLines(stored, shift_jis));
    EXPECT_EQ(test_support::ReadFile(first_),
              config::FlipConfigBytes(
                  test_support::Concat({test_support::Bytes("a=1\r\nb=2\r\nc=3\r\nd="),
                                        test_support::Bytes({0x81, 0x60, 0x81, 0x7C, 0x81, 0x60}),
                                        test_support::Bytes("\r\n")})));

    // One twin, and text that would not come back even with it in place: refused, not asked.
    view_.text = LineList{u"a=1", u"b=2", u"c=3", u"d=\u00A5\u00F2"};
    commands.Save();
    EXPECT_EQ(view_.questions.size(), 2u);
    EXPECT_EQ(log_.messages().at(1),
              "Line 4 would not come back from the file as it is shown, so nothing was saved:\r\n"
              "Shift JIS (code page 932) has no \xC3\xB2 (U+00F2), which would be stored as "
              "another character.");
    EXPECT_EQ(editor::messages::ReplaceTwinsQuestion(test_support::kEnglish, {{u"\u00A5", u"\\"}},
                                                     shift_jis),
              "Shift JIS (code page 932) cannot store this character of the text as it is, but "
              "stores its twin in its place:\r\n\xC2\xA5 (U+00A5) \xE2\x86\x92 \\ (U+005C)\r\n"
              "Replace it in the text and save?");
}

// After a Load that a NUL cut short, the first Save asks whether to store the shortened text; No,
// the default, writes nothing, and after a Yes the same Load's next Save asks no more.
TEST_F(Commands, SaveAsksOnceBeforeStoringTextThatANulCutShort) {
    const platform::Bytes cut = config::FlipConfigBytes(
        test_support::Concat({test_support::Bytes("a=1\r\nb=2\r\nc=3\r\nd="),
                              test_support::Bytes({0}), test_support::Bytes("lost\r\n")}));
    test_support::WriteFile(first_, cut);
    view_.choices = {first_};
    commands_.Load();
    ASSERT_EQ(log_.messages(),
              std::vector<std::string>{editor::messages::CutTextNotice(test_support::kEnglish, 4)});
    const std::vector<std::string> question{
        editor::messages::SaveCutTextQuestion(test_support::kEnglish, 4)};

    view_.answers = {false};
    commands_.Save();
    EXPECT_EQ(view_.questions, question);
    EXPECT_EQ(test_support::ReadFile(first_), cut);
    EXPECT_EQ(log_.messages().size(), 1u);
    EXPECT_EQ(view_.text, (LineList{u"a=1", u"b=2", u"c=3", u"d="}));

    // Text that cannot be stored is refused before anything is asked.
    view_.text = {u"a=1", u"b=2", u"c=3", u"d=\u00F2"};
    commands_.Save();
    EXPECT_EQ(view_.questions, question);
    EXPECT_EQ(log_.messages().back(), kEditFailed);

    // Asked again, Yes stores the text; the same Load's next Saves ask no more.
    view_.text = {u"a=1", u"b=2", u"c=3", u"d=5"};
    view_.answers = {true};
    commands_.Save();
    const std::vector<std::string> asked_twice{question[0], question[0]};
    EXPECT_EQ(view_.questions, asked_twice);
    EXPECT_EQ(test_support::ReadFile(first_),
              config::EncodeConfigLines(view_.text, platform::CodePage::Windows1252()));
    EXPECT_EQ(log_.messages().back(), kSaved);
    commands_.Save();
    EXPECT_EQ(view_.questions, asked_twice);
    EXPECT_EQ(log_.messages().back(), kSaved);

    // The question belongs to the Load: a file without a NUL loaded next asks nothing.
    view_.choices = {second_};
    commands_.Load();
    commands_.Save();
    EXPECT_EQ(view_.questions, asked_twice);
    EXPECT_EQ(log_.messages().back(), kSaved);
}
