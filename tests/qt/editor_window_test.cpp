/*
 * Drives the editor window through Qt's test events as a user would, and compares what it shows,
 * in order, with the expected texts. SetUp swaps the open dialog for a queue of answers the test
 * fills before each Load, and records every message box and error display. Parameterized suites
 * walk each way a Load and a Save can end, the Load suite with and without a client window open.
 * Other tests pin the layout, the keys, the focus, what a screen reader sees, and that bytes read
 * from a file come back unchanged from an unedited Save. The config file and the runtime folder
 * both sit inside one scratch folder per test.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/codec.h"
#include "config/store.h"
#include "frontend/qt/rk_glass_button.h"
#include "frontend/qt/rk_vista_panel.h"
#include "frontend/qt/sysEditor.h"
#include "support/english.h"
#include "support/expected_messages.h"
#include "support/fake_mover.h"
#include "support/message_log.h"
#include "support/scratch_folder.h"
#include "support/x_windows.h"

namespace {

using namespace test_support::expected;

using config::LineList;
using test_support::FakeMover;
using test_support::MessageLog;
using test_support::ReadFile;
using test_support::ScratchFolder;
using test_support::WriteFile;
using Messages = std::vector<std::string>;
using platform::Bytes;

// The four lines are written in Windows-1252, the code page the window is built with; shown in the
// text area, each ends in a newline, the last included.
const LineList kLines{u"[Kelvra]", u"version=3", u"lang=en", u"width=1920"};
const QString kLinesShown = QStringLiteral("[Kelvra]\nversion=3\nlang=en\nwidth=1920\n");

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Messages name files by paths that differ from run to run: "{path}" stands for the config
// file's, "{runtime}" for the temporary folder's.
Messages WithPaths(Messages messages, const std::string& path, const std::string& runtime) {
    // Each token is replaced at its first place only: "Cannot open file \"{path}\"" with path
    // /s/system.cfg becomes "Cannot open file \"/s/system.cfg\"", but a second "{path}" in the
    // same message would stay as it is.
    for (std::string& message : messages) {
        for (const auto& [token, value] :
             {std::pair{"{path}", path}, std::pair{"{runtime}", runtime}}) {
            if (const auto at = message.find(token); at != std::string::npos) {
                // The token is a const char*, so its length is taken through a std::string.
                message.replace(at, std::string(token).size(), value);
            }
        }
    }
    // The messages came by value, so the caller's expected list is left with its tokens.
    return messages;
}

// The window as the user has it, with the open dialog answered by the test and the message box
// and error display recorded in order.
class Window : public testing::Test {
protected:
    void SetUp() override {
        // Set before the window exists, so the runtime folder the save messages name as
        // "{runtime}" lies inside the scratch folder; mkdir's result is not checked.
        setenv("XDG_RUNTIME_DIR", temp_folder_.c_str(), 1);
        mkdir(temp_folder_.c_str(), 0700);
        form_ = std::make_unique<TSysCfgForm>(test_support::kEnglish,
                                              platform::CodePage::Windows1252());
        // Records where the dialog opened (its first selected file, or an empty string when it has
        // none) and answers with the next queued value, nullopt standing for a cancel. Each dialog
        // must find an answer already queued.
        form_->SetFileChooser([this](QFileDialog& dialog) {
            dialogs_seen_.push_back(dialog.selectedFiles().value(0));
            EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
            std::optional<QString> answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
        // The prefix keeps the error display's texts apart from the message boxes', as the
        // Unreadable case expects them.
        form_->SetErrorDisplay([this](const QString& text) {
            messages_.push_back("error display: " + text.toStdString());
        });
        log_ = std::make_unique<MessageLog>();
        // The box calls through log_ each time, so after ForgetMessages replaces the log, later
        // boxes land in the new one.
        form_->SetMessageBox([this](const std::string& text) { log_->Show(text); });
        form_->show();
        form_->activateWindow();
        // Only an active window gets the key clicks the tests send to the text area.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    // Empties both recordings, so a test checks only what follows the call; LoadGood relies on
    // this.
    void ForgetMessages() {
        log_ = std::make_unique<MessageLog>();
        messages_.clear();
    }

    Messages Shown() const {
        Messages all = log_->messages();
        // The error display ends a command; nothing of it follows, so it goes last.
        all.insert(all.end(), messages_.begin(), messages_.end());
        return all;
    }

    // Each lookup goes by object name and gives nullptr when no child has that name.
    QPlainTextEdit* Memo() const {
        return form_->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    }
    TrkGlassButton* Button(const char* name) const {
        return form_->findChild<TrkGlassButton*>(QString::fromLatin1(name));
    }
    TrkVistaPanel* Bar() const {
        return form_->findChild<TrkVistaPanel*>(QStringLiteral("vpnlTop"));
    }

    // The answer is queued before the click because the chooser runs inside the click and takes it
    // from the front.
    void Load(std::optional<std::string> answer) {
        answers_.push_back(answer ? std::optional<QString>(Q(*answer)) : std::nullopt);
        QTest::mouseClick(Button("bLoad"), Qt::LeftButton);
    }
    void Save() { QTest::mouseClick(Button("bSave"), Qt::LeftButton); }

    // Writes the four lines, loads them and checks the text, then forgets the load's messages; an
    // ASSERT failure here leaves only this helper, and the calling test goes on.
    void LoadGood() {
        WriteFile(config_path_,
                  config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
        Load(config_path_);
        ASSERT_EQ(Memo()->toPlainText(), kLinesShown);
        ForgetMessages();
    }

    // Members are set up in declaration order, so folder_ must come before the two paths built
    // from it.
    ScratchFolder folder_;
    const std::string config_path_ = folder_ / "system.cfg";
    const std::string temp_folder_ = folder_ / "runtime";
    std::unique_ptr<TSysCfgForm> form_;
    std::deque<std::optional<QString>> answers_;
    std::vector<QString> dialogs_seen_;
    Messages messages_;
    std::unique_ptr<MessageLog> log_;
};

TEST_F(Window, StartsEmptyWithTheFocusInTheTextAreaAndSaveDisabled) {
    EXPECT_EQ(form_->windowTitle(),
              QStringLiteral("Kelvra system.cfg editor v1.1 - DO NOT MODIFY FIRST 3 LINES"));
    // The text area fills what the 27-pixel bar leaves: 337 - 27 = 310 rows, starting at row 27.
    EXPECT_EQ(form_->size(), QSize(648, 337));
    EXPECT_EQ(Bar()->geometry(), QRect(0, 0, 648, 27));
    EXPECT_EQ(Button("bLoad")->geometry(), QRect(0, 0, 57, 27));
    // Save starts where Load's 57 pixels end.
    EXPECT_EQ(Button("bSave")->geometry(), QRect(57, 0, 59, 27));
    EXPECT_EQ(Memo()->geometry(), QRect(0, 27, 648, 310));
    EXPECT_TRUE(Memo()->hasFocus());
    EXPECT_TRUE(Memo()->toPlainText().isEmpty());
    EXPECT_TRUE(Button("bLoad")->isEnabled());
    EXPECT_FALSE(Button("bSave")->isEnabled());
    EXPECT_EQ(Memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(Memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // Typed before any Load, the text cannot be saved.
    QTest::keyClicks(Memo(), QStringLiteral("typed"));
    // Save is disabled before a Load, so this click shows nothing and the state stays Fresh.
    Save();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(form_->State(), editor::EditorState::Fresh);
}

TEST_F(Window, ResizingStretchesTheBarAndTheTextAreaOnly) {
    form_->resize(900, 500);
    // A zero wait lets Qt handle the pending resize so the geometries below are the new ones.
    QTest::qWait(0);
    EXPECT_EQ(Bar()->geometry(), QRect(0, 0, 900, 27));
    EXPECT_EQ(Button("bLoad")->geometry(), QRect(0, 0, 57, 27));
    EXPECT_EQ(Button("bSave")->geometry(), QRect(57, 0, 59, 27));
    // Only the bar and the text area grow: 500 - 27 = 473 rows of text area; the buttons keep
    // their 57 and 59 pixels.
    EXPECT_EQ(Memo()->geometry(), QRect(0, 27, 900, 473));
}

// What the dialog answers and what state the file is in when the Load runs.
enum class LoadSetup { Cancel, Good, Missing, Unreadable };

struct LoadCase {
    const char* name;
    LoadSetup setup;
    Messages messages;
    // Whether the Load replaces the text and enables Save.
    bool loaded;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class WindowLoad : public Window, public testing::WithParamInterface<std::tuple<LoadCase, bool>> {};

// With a client running, its warning comes first on every confirmed Load.
TEST_P(WindowLoad, ShowsTheMessagesInOrderAndChangesTheWindowOnlyOnSuccess) {
    const auto& [c, client_running] = GetParam();
    test_support::XWindows client_windows;
    if (client_running) {
        // A client window can only be created when the X connection is open, so this holds only
        // for the half of the cases that want one.
        ASSERT_TRUE(client_windows.IsOpen());
        client_windows.Create("KELVRA Client");
    }
    WriteFile(config_path_, config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
    if (c.setup == LoadSetup::Unreadable) {
        // Owner write only (0200): the file exists but cannot be opened for reading, which the
        // error display reports as permission denied.
        chmod(config_path_.c_str(), 0200);
    }
    // Typed text the failing and cancelled cases must leave in place.
    QTest::keyClicks(Memo(), QStringLiteral("typed"));

    Load(c.setup == LoadSetup::Cancel    ? std::nullopt
         : c.setup == LoadSetup::Missing ? std::optional(folder_ / "missing.cfg")
                                         : std::optional(config_path_));

    Messages expected = WithPaths(c.messages, config_path_, temp_folder_);
    // A cancelled dialog confirms no path, so the client warning is not added; Missing with a
    // client expects kClientRunning, kNotFoundOnLoad, kReadFailed.
    if (client_running && c.setup != LoadSetup::Cancel) {
        expected.insert(expected.begin(), kClientRunning);
    }
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(Memo()->toPlainText(), c.loaded ? kLinesShown : QStringLiteral("typed"));
    EXPECT_EQ(Button("bSave")->isEnabled(), c.loaded);
    // A confirmed path is kept even when the read fails, as Missing shows; only a cancel leaves it
    // empty.
    EXPECT_EQ(form_->ConfigPath(), c.setup == LoadSetup::Cancel    ? std::string()
                                   : c.setup == LoadSetup::Missing ? folder_ / "missing.cfg"
                                                                   : config_path_);
    EXPECT_TRUE(Memo()->hasFocus());
}

// Four cases times two client states make eight tests.
INSTANTIATE_TEST_SUITE_P(
    Window, WindowLoad,
    testing::Combine(
        testing::Values(LoadCase{"Cancelled", LoadSetup::Cancel, {}, false},
                        LoadCase{"Read", LoadSetup::Good, {}, true},
                        LoadCase{
                            "Missing", LoadSetup::Missing, {kNotFoundOnLoad, kReadFailed}, false},
                        LoadCase{"Unreadable",
                                 LoadSetup::Unreadable,
                                 {"error display: Cannot open file \"{path}\". Permission denied."},
                                 false}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<LoadCase, bool>>& param_info) {
        // The name gets a suffix only when a client runs, e.g. "Unreadable" and
        // "UnreadableWithClientRunning".
        return std::string(std::get<0>(param_info.param).name) +
               (std::get<1>(param_info.param) ? "WithClientRunning" : "");
    });

// A save's ways as the window shows them: its boxes in order, then the window as it was. Why the
// store fails a save, word for word, its own tests check.
enum class SaveSetup { InPlace, ThroughTemp, FileGone, MoveCancelled };

struct SaveCase {
    const char* name;
    SaveSetup setup;
    Messages messages;
    // Whether the file on disk ends up holding the edited text.
    bool written;
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class WindowSave : public Window, public testing::WithParamInterface<SaveCase> {};

TEST_P(WindowSave, ShowsTheMessagesInOrderAndLeavesTheWindowAsItWas) {
    const SaveCase& c = GetParam();
    LoadGood();
    // Ctrl+End puts the cursor after the last newline, so "added=1" becomes a fifth line.
    QTest::keyClick(Memo(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Memo(), QStringLiteral("added=1"));
    // The bytes on disk before the Save, which a failed Save must leave.
    const Bytes before = ReadFile(config_path_);
    const bool folder_locked =
        c.setup == SaveSetup::ThroughTemp || c.setup == SaveSetup::MoveCancelled;
    if (folder_locked) {
        // The file stays writable while the folder is made read-only (0555), the cases whose
        // messages begin with kNoDirectAccess.
        chmod(config_path_.c_str(), 0666);
        chmod(folder_.path().c_str(), 0555);
    }
    if (c.setup == SaveSetup::FileGone) {
        // Removed after the Load, so the Save finds no file to write.
        std::remove(config_path_.c_str());
    }
    // The mover either moves the saved file or is cancelled, the second giving kMoveFailed.
    FakeMover mover(c.setup == SaveSetup::MoveCancelled ? FakeMover::Behaviour::Cancel
                                                        : FakeMover::Behaviour::Move);
    form_->SetFileMover(mover.Mover());

    Save();

    // Write access goes back to the folder right after the Save, before any check can end the
    // test.
    chmod(folder_.path().c_str(), 0755);
    // "{runtime}" here is the save's own folder under the runtime folder, named by the process id,
    // e.g. runtime/syseditor-save-4242.
    EXPECT_EQ(Shown(), WithPaths(c.messages, config_path_,
                                 temp_folder_ + "/syseditor-save-" + std::to_string(getpid())));
    // With the file removed there is nothing to compare.
    if (c.setup != SaveSetup::FileGone) {
        EXPECT_EQ(ReadFile(config_path_),
                  c.written ? config::EncodeConfigLines({u"[Kelvra]", u"version=3", u"lang=en",
                                                         u"width=1920", u"added=1"},
                                                        platform::CodePage::Windows1252())
                            : before);
    }
    // Whatever the outcome, the window stays as it was: Save enabled, same path, same text, state
    // Loaded.
    EXPECT_TRUE(Button("bSave")->isEnabled());
    EXPECT_EQ(form_->ConfigPath(), config_path_);
    EXPECT_EQ(Memo()->toPlainText(), kLinesShown + QStringLiteral("added=1"));
    EXPECT_EQ(form_->State(), editor::EditorState::Loaded);
    EXPECT_TRUE(Memo()->hasFocus());
}

// Names come straight from the cases' name fields.
INSTANTIATE_TEST_SUITE_P(
    Window, WindowSave,
    testing::Values(
        SaveCase{"InPlace", SaveSetup::InPlace, {kSaved}, true},
        SaveCase{
            "ThroughTheTemporaryFolder", SaveSetup::ThroughTemp, {kNoDirectAccess, kSaved}, true},
        SaveCase{"FileGone", SaveSetup::FileGone, {kNotFoundOnSave, kEditFailed}, false},
        SaveCase{"MoveCancelled",
                 SaveSetup::MoveCancelled,
                 {kNoDirectAccess, kMoveFailed, kEditFailed},
                 false}),
    [](const testing::TestParamInfo<SaveCase>& param_info) { return param_info.param.name; });

TEST_F(Window, StatesFollowTheLoadsAndAFailedLoadKeepsSavingWhereTheTextCameFrom) {
    const std::string other = folder_ / "other.cfg";
    // From Fresh, a Load of a missing file records the path but leaves Save disabled.
    Load(other);
    EXPECT_EQ(form_->State(), editor::EditorState::PathChosen);
    EXPECT_EQ(form_->ConfigPath(), other);
    EXPECT_FALSE(Button("bSave")->isEnabled());

    LoadGood();
    EXPECT_EQ(form_->State(), editor::EditorState::Loaded);

    // A failed Load once the text is loaded keeps the state and the path the text came from.
    Load(other);
    EXPECT_EQ(Shown(), (Messages{kNotFoundOnLoad, kReadFailed}));
    EXPECT_EQ(form_->State(), editor::EditorState::Loaded);
    EXPECT_EQ(form_->ConfigPath(), config_path_);
    EXPECT_TRUE(Button("bSave")->isEnabled());
    EXPECT_EQ(Memo()->toPlainText(), kLinesShown);

    // The Save writes to that path; the failed Load's file is never created.
    Save();
    EXPECT_EQ(ReadFile(config_path_),
              config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
    EXPECT_FALSE(test_support::PathExists(other));
}

TEST_F(Window, EscClosesWhereverTheFocusIsWithOrWithoutShift) {
    // Two modifiers times two focus places: four closes in all.
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        for (const bool focus_in_text : {true, false}) {
            // Each Esc hides the window, so it is shown again for the next round.
            form_->show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
            if (focus_in_text) {
                Memo()->setFocus();
            } else {
                form_->setFocus();
            }
            // The unsaved text shows Esc closes without asking, as the empty message list at the
            // end confirms.
            QTest::keyClicks(Memo(), QStringLiteral("unsaved"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape, modifiers);
            EXPECT_FALSE(form_->isVisible()) << focus_in_text << " " << modifiers;
        }
    }
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Window, ButtonsNeverTakeTheFocusAndTabStaysInTheText) {
    LoadGood();
    // Messages are not checked here; only the focus after the three clicks is.
    Save();
    Load(std::nullopt);
    EXPECT_TRUE(Memo()->hasFocus());
    QTest::keyClick(Memo(), Qt::Key_Home, Qt::ControlModifier);
    // The text staying as loaded shows Tab neither left the text area nor typed a character.
    QTest::keyClick(Memo(), Qt::Key_Tab);
    EXPECT_TRUE(Memo()->hasFocus());
    EXPECT_EQ(Memo()->toPlainText(), kLinesShown);
}

// Ctrl+O and Ctrl+S do what a click on Load and Save does, nothing while Save is disabled, and
// leave the focus in the text area; with Shift or Alt held they are other keys.
TEST_F(Window, CtrlOAndCtrlSAreTheButtonsKeys) {
    // Save is still disabled, so this key does nothing.
    QTest::keyClick(Memo(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Shown().empty());

    WriteFile(config_path_, config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
    answers_.push_back(Q(config_path_));
    QTest::keyClick(Memo(), Qt::Key_O, Qt::ControlModifier);
    // The key took the queued answer, so it opened the dialog exactly once.
    ASSERT_TRUE(answers_.empty());
    EXPECT_EQ(Memo()->toPlainText(), kLinesShown);
    EXPECT_TRUE(Memo()->hasFocus());

    // One cancel is queued: any of the four combinations below that opened a dialog would take it,
    // and the size check shows none did.
    answers_.push_back(std::nullopt);
    for (const Qt::Key key : {Qt::Key_O, Qt::Key_S}) {
        for (const Qt::KeyboardModifiers other : {Qt::ShiftModifier, Qt::AltModifier}) {
            QTest::keyClick(Memo(), key, Qt::ControlModifier | other);
        }
    }
    EXPECT_EQ(answers_.size(), 1u);
    answers_.clear();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(ReadFile(config_path_),
              config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));

    // Whatever those keys typed (Ctrl+Alt is AltGr to some layouts) is gone with the new text.
    Memo()->setPlainText(kLinesShown);
    QTest::keyClick(Memo(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Memo(), QStringLiteral("added=1"));
    QTest::keyClick(Memo(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Shown(), Messages{kSaved});
    EXPECT_EQ(Memo()->toPlainText(), kLinesShown + QStringLiteral("added=1"));
    EXPECT_EQ(ReadFile(config_path_),
              config::EncodeConfigLines(
                  {u"[Kelvra]", u"version=3", u"lang=en", u"width=1920", u"added=1"},
                  platform::CodePage::Windows1252()));
    EXPECT_TRUE(Memo()->hasFocus());
}

// What a screen reader announces: two buttons by their captions, Save unavailable until a Load,
// neither a stop of the keyboard; and pressing one through it is a click.
TEST_F(Window, ScreenReadersSeeButtonsWithTheirCaptionsAndState) {
    // An ASSERT in the lambda returns from the lambda only; the other checks still run.
    const auto check = [this](const char* name, const char* caption, bool enabled) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Button(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->role(), QAccessible::Button) << name;
        EXPECT_EQ(button->text(QAccessible::Name), QString::fromLatin1(caption));
        EXPECT_EQ(button->state().disabled, !enabled) << name;
        // Not focusable, matching the buttons never taking the focus.
        EXPECT_FALSE(button->state().focusable) << name;
    };
    check("bLoad", "Load", true);
    check("bSave", "Save", false);
    LoadGood();
    check("bSave", "Save", true);

    QAccessibleActionInterface* press =
        QAccessible::queryAccessibleInterface(Button("bSave"))->actionInterface();
    ASSERT_NE(press, nullptr);
    press->doAction(QAccessibleActionInterface::pressAction());
    // Pressed the way a click looks: down a moment, then up.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Shown().empty(); }));
    EXPECT_EQ(Shown(), Messages{kSaved});
    EXPECT_TRUE(Memo()->hasFocus());
}

TEST_F(Window, LongLinesComeBackExactlyAsRead) {
    LineList lines;
    for (int i = 0; i < 5; ++i) {
        // Five lines of 4096 copies of one letter each, 'a' through 'e'.
        lines.push_back(std::u16string(4096, static_cast<char16_t>(u'a' + i)));
    }
    const Bytes stored = config::EncodeConfigLines(lines, platform::CodePage::Windows1252());
    WriteFile(config_path_, stored);
    Load(config_path_);
    Save();
    EXPECT_EQ(Shown(), Messages{kSaved});
    EXPECT_EQ(ReadFile(config_path_), stored);
}

// Every byte value stands in a file that the stored form carries back unchanged: the plain first
// line holds every byte but NUL and the line breaks, the fourth line every byte whose complement is
// none of those and that is not stored as a line break (0xF2, 0xF5). The text area must give each
// back as it took it: the no-break space 0xA0 included, which Qt's plain-text export makes a blank.
TEST_F(Window, EveryByteValueComesBackFromALoadAndAnUneditedSave) {
    const auto line = [](auto keep) {
        Bytes bytes;
        for (int value = 0; value < 256; ++value) {
            const auto byte = static_cast<std::uint8_t>(value);
            // NUL, CR and LF are left out of every line, and keep can drop more.
            if (byte != 0x00 && byte != '\r' && byte != '\n' && keep(byte)) {
                bytes.push_back(byte);
            }
        }
        // Each line ends in CR LF, so the first holds 253 bytes before it.
        bytes.insert(bytes.end(), {'\r', '\n'});
        return bytes;
    };
    Bytes plain = line([](std::uint8_t) { return true; });
    // The short second and third lines put the fourth line in its place.
    for (const std::string_view short_line : {"b\r\n", "c\r\n"}) {
        plain.insert(plain.end(), short_line.begin(), short_line.end());
    }
    const Bytes fourth = line([](std::uint8_t byte) { return byte != 0xF2 && byte != 0xF5; });
    plain.insert(plain.end(), fourth.begin(), fourth.end());
    const Bytes stored = config::FlipConfigBytes(plain);
    // The stored form must survive decoding and encoding on its own, so a mismatch later is the
    // window's.
    ASSERT_EQ(config::EncodeConfigLines(
                  config::DecodeConfigLines(stored, platform::CodePage::Windows1252()),
                  platform::CodePage::Windows1252()),
              stored);
    // All 256 byte values appear in what is written to disk.
    ASSERT_EQ(std::set<std::uint8_t>(stored.begin(), stored.end()).size(), 256u);

    WriteFile(config_path_, stored);
    Load(config_path_);
    ASSERT_EQ(form_->State(), editor::EditorState::Loaded);
    // The text is read from the first block, which holds the no-break space as it was loaded.
    EXPECT_TRUE(Memo()->document()->firstBlock().text().contains(QChar(0xA0)));
    Save();
    EXPECT_EQ(Shown(), Messages{kSaved});
    EXPECT_EQ(ReadFile(config_path_), stored);
}

TEST_F(Window, EmptyFileEmptiesTheTextAndSavesAsEmpty) {
    QTest::keyClicks(Memo(), QStringLiteral("typed"));
    // A file of zero bytes replaces the typed text and enables Save.
    WriteFile(config_path_, {});
    Load(config_path_);
    EXPECT_TRUE(Memo()->toPlainText().isEmpty());
    EXPECT_TRUE(Button("bSave")->isEnabled());
    Save();
    EXPECT_TRUE(ReadFile(config_path_).empty());
}

// Each dialog opens where the last confirmed Load pointed; a cancel changes nothing, and the first
// dialog is not at the config file.
TEST_F(Window, OpenDialogRemembersTheLastConfirmedPath) {
    const std::string other = folder_ / "other.cfg";
    Load(config_path_);
    Load(std::nullopt);
    Load(other);
    Load(std::nullopt);
    ASSERT_EQ(dialogs_seen_.size(), 4u);
    // The first dialog comes before any confirmed path.
    EXPECT_NE(dialogs_seen_[0], Q(config_path_));
    EXPECT_EQ(dialogs_seen_[1], Q(config_path_));
    // The cancel in between kept the path.
    EXPECT_EQ(dialogs_seen_[2], Q(config_path_));
    EXPECT_EQ(dialogs_seen_[3], Q(other));
    // Nothing of a dialog outlives its Load.
    EXPECT_EQ(form_->findChild<QFileDialog*>(), nullptr);
}

// A list open in the dialog, as the file-name field's completion list is while a name is typed,
// holds the keyboard; it closes with the dialog, so that no key typed after it reaches the list.
TEST_F(Window, APopupOfTheOpenDialogClosesWithTheDialog) {
    WriteFile(config_path_, config::EncodeConfigLines(kLines, platform::CodePage::Windows1252()));
    bool popup_closed_with_dialog = false;
    // Replaces SetUp's chooser: this one shows the real dialog with a menu popped up over it,
    // accepts the dialog, and records whether any popup was still open.
    form_->SetFileChooser([&](QFileDialog& dialog) -> std::optional<QString> {
        dialog.show();
        QMenu list(&dialog);
        list.addAction(Q(config_path_));
        list.popup(dialog.mapToGlobal(QPoint(0, 0)));
        EXPECT_EQ(QApplication::activePopupWidget(), &list);
        dialog.selectFile(Q(config_path_));
        static_cast<QDialog&>(dialog).accept();
        // Checked right after accept, while the menu object still exists, so only the dialog's
        // closing can have closed it.
        popup_closed_with_dialog = QApplication::activePopupWidget() == nullptr;
        return Q(config_path_);
    });
    QTest::mouseClick(Button("bLoad"), Qt::LeftButton);
    EXPECT_TRUE(popup_closed_with_dialog);
    EXPECT_EQ(Memo()->toPlainText(), kLinesShown);
}

}  // namespace
