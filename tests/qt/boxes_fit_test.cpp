// Every box the editor's window can show, shown for real on the X server in the language the
// environment chooses (the test command runs it in the pseudo-language, whose texts are a third
// longer than the English): each label's and button's text fits inside its control, and each box
// fits on a 1024x768 screen. The bar's captions fit their buttons too. With a folder as its
// argument the test leaves a picture of each box there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/codec.h"
#include "config/store.h"
#include "frontend/qt/message_boxes.h"
#include "frontend/qt/rk_glass_button.h"
#include "frontend/qt/style_registry.h"
#include "frontend/qt/sysEditor.h"
#include "frontend/qt/window_fonts.h"
#include "platform/code_page.h"
#include "platform/user_languages.h"
#include "support/fake_mover.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"
#include "support/test_windows.h"
#include "translations/built_in_catalogues.h"

namespace {

// The largest frame any box may have, in Check, however large the real screen is.
const QSize kSmallScreen(1024, 768);
// Empty unless main is given a folder; while it stays empty no picture is saved.
QString shots_folder;
// Counts box pictures across every test of the run, so names never repeat: the seventh box saved
// becomes box-07.png, padded to two digits with '0'.
int shots_taken = 0;

// Built once, on the first call, from the user's languages and then shared; main calls it before
// RUN_ALL_TESTS, so the environment at start-up fixes the language for every test.
const translations::Catalogue& Catalogue() {
    static const translations::Catalogue catalogue =
        translations::BuiltInCatalogue(platform::UserLanguages());
    return catalogue;
}

// Where the text of each label and button of `box` would need more room than its control gives
// it, as Qt lays it out: a label wraps at word boundaries where it is set to, a button never.
std::vector<std::string> CutTexts(const QWidget& box) {
    std::vector<std::string> cut;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) {
            continue;
        }
        // contentsRect leaves out the label's frame and margins, so the text is measured against
        // the space it can really draw in.
        const QRect room = label->contentsRect();
        // With word wrap set, boundingRect breaks the text at room's width, so overflow shows as
        // extra height: three wrapped lines of 16 px in a 200x40 room need 48 high and are
        // reported. A word longer than the width shows as extra width.
        const int flags =
            static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
        // contains, not a size compare, so text that alignment pushes past either edge counts as
        // cut too.
        if (!room.contains(needed)) {
            cut.push_back("label \"" + label->text().toStdString() + "\" needs " +
                          std::to_string(needed.width()) + "x" + std::to_string(needed.height()) +
                          ", has " + std::to_string(room.width()) + "x" +
                          std::to_string(room.height()));
        }
    }
    for (const QPushButton* button : box.findChildren<QPushButton*>()) {
        if (!button->isVisible()) {
            continue;
        }
        // The option is filled as the style would fill it for painting, auto-default feature
        // included, so subElementRect returns the same contents area the button really draws its
        // text in.
        QStyleOptionButton option;
        option.initFrom(button);
        option.features = button->autoDefault() ? QStyleOptionButton::AutoDefaultButton
                                                : QStyleOptionButton::None;
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QRect needed = button->fontMetrics().boundingRect(
            room, Qt::AlignCenter | Qt::TextShowMnemonic, button->text());
        if (!room.contains(needed)) {
            cut.push_back("button \"" + button->text().toStdString() + "\" needs " +
                          std::to_string(needed.width()) + "x" + std::to_string(needed.height()) +
                          ", has " + std::to_string(room.width()) + "x" +
                          std::to_string(room.height()));
        }
    }
    return cut;
}

// Checks each box as it comes up and answers it: Yes to a question, so that what follows the
// answer is shown too, OK to a message.
class BoxWatcher {
public:
    BoxWatcher() {
        // A modal box runs its own event loop, and the timer keeps firing inside it, so boxes are
        // checked and answered while the code that opened them is still waiting.
        QObject::connect(&timer_, &QTimer::timeout, [this] { LookForABox(); });
        timer_.start(10);
    }

    // Texts of the checked boxes in the order they came up; the tests compare their count with
    // what they expect.
    const std::vector<QString>& Seen() const { return seen_; }

private:
    void LookForABox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The property marks a box already handled, so a box still active on a later tick is not
        // counted or answered twice.
        if (box == nullptr || box->property("checked").toBool()) {
            return;
        }
        box->setProperty("checked", true);
        // Stopped while Check and Answer spin the event loop (the wait for exposure, the click);
        // restarted so the box the answer leads to is caught.
        timer_.stop();
        Check(*box);
        Answer(*box);
        timer_.start(10);
    }

    void Check(QMessageBox& box) {
        // A failed assertion returns only from Check; LookForABox still answers the box, so the
        // run goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        seen_.push_back(box.text());
        const std::string which = box.text().left(60).toStdString();
        for (const std::string& cut : CutTexts(box)) {
            ADD_FAILURE() << "cut in the box \"" << which << "\": " << cut;
        }
        // frameGeometry includes the window manager's frame, so the whole window is held to the
        // small screen.
        const QSize size = box.frameGeometry().size();
        EXPECT_LE(size.width(), kSmallScreen.width()) << which;
        EXPECT_LE(size.height(), kSmallScreen.height()) << which;
        // A box placed partly off the available area fails here even when its size fits 1024x768.
        EXPECT_TRUE(box.screen()->availableGeometry().contains(box.frameGeometry())) << which;
        if (!shots_folder.isEmpty()) {
            box.grab().save(
                QDir(shots_folder)
                    .filePath(
                        QStringLiteral("box-%1.png").arg(++shots_taken, 2, 10, QLatin1Char('0'))));
        }
    }

    // Clicks the first Yes-role button; a box with none gets the first of its buttons clicked.
    static void Answer(QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) {
            if (box.buttonRole(button) == QMessageBox::YesRole) {
                button->click();
                return;
            }
        }
        box.buttons().constFirst()->click();
    }

    QTimer timer_;
    std::vector<QString> seen_;
};

struct Scenario {
    const char* name;
    int code_page;
    // Files made in the folder before the window loads the file named first of `handed`.
    std::function<void(const test_support::ScratchFolder& folder)> prepare;
    // File names joined to the scratch folder; "." hands the folder itself, and only the first
    // name is loaded.
    std::vector<std::string> handed;
    // What the user does in the loaded window, given the file's path: typed text, saves.
    std::function<void(TSysCfgForm& form, const std::string& config_path)> act;
    // How many boxes the scenario shows.
    std::size_t boxes;
};

// Appends at the end of Memo1, so typed lines follow the loaded text.
void Type(TSysCfgForm& form, const QString& text) {
    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText(text);
}

void ClickSave(TSysCfgForm& form) {
    QTest::mouseClick(form.findChild<TrkGlassButton*>(QStringLiteral("bSave")), Qt::LeftButton);
}

// Encodes in the numbered code page; the number must be one CodePageOfNumber knows, since its
// result is dereferenced.
platform::Bytes Stored(const config::LineList& lines, int code_page) {
    return config::EncodeConfigLines(lines, *platform::CodePageOfNumber(code_page));
}

const config::LineList kGoodLines{u"[Kelvra]", u"version=3", u"lang=en", u"width=1920"};

void WriteGood(const test_support::ScratchFolder& folder) {
    test_support::WriteFile(folder / "system.cfg", Stored(kGoodLines, 1252));
}

// Each boxes count includes the boxes that follow a Yes answer, as the watcher sees them all.
const Scenario kScenarios[] = {
    {"not found",
     1252,
     [](const test_support::ScratchFolder&) {},
     {"system.cfg"},
     [](TSysCfgForm&, const std::string&) {},
     2},
    {"a folder for a file",
     1252,
     [](const test_support::ScratchFolder&) {},
     {"."},
     [](TSysCfgForm&, const std::string&) {},
     1},
    {"two files handed",
     1252,
     WriteGood,
     {"system.cfg", "other.cfg"},
     [](TSysCfgForm&, const std::string&) {},
     1},
    {"a refused line",
     1252,
     WriteGood,
     {"system.cfg"},
     [](TSysCfgForm& form, const std::string&) {
         Type(form, QStringLiteral("name=Кельвра\n"));
         ClickSave(form);
     },
     2},
    {"text cut by a NUL",
     1252,
     [](const test_support::ScratchFolder& folder) {
         // The NUL is appended as a char, since a literal would end at it; FlipConfigBytes then
         // turns the plain bytes into the form written to disk.
         const std::string plain =
             std::string("[Kelvra]\r\nversion=3\r\nlang=en\r\nd=") + '\0' + "lost\r\n";
         const platform::Bytes bytes(plain.begin(), plain.end());
         test_support::WriteFile(folder / "system.cfg", config::FlipConfigBytes(bytes));
     },
     {"system.cfg"},
     [](TSysCfgForm& form, const std::string&) { ClickSave(form); },
     3},
    {"twins",
     932,
     WriteGood,
     {"system.cfg"},
     [](TSysCfgForm& form, const std::string&) {
         Type(form, QStringLiteral("wave=\u301C\u2212\n"));
         ClickSave(form);
     },
     2},
    {"changed since the Load",
     1252,
     WriteGood,
     {"system.cfg"},
     [](TSysCfgForm& form, const std::string& config_path) {
         // Rewrites the file on disk between the load and the save.
         test_support::WriteFile(config_path, Stored({u"[Kelvra]", u"version=4", u"x"}, 1252));
         ClickSave(form);
     },
     2},
    {"a file too large to read",
     1252,
     [](const test_support::ScratchFolder& folder) {
         WriteGood(folder);
         // Extends the good file with zero bytes to one byte past kMaxConfigBytes, so its size
         // alone is over the limit.
         std::filesystem::resize_file(folder / "system.cfg", config::kMaxConfigBytes + 1);
     },
     {"system.cfg"},
     [](TSysCfgForm&, const std::string&) {},
     1},
    {"the administrator's rights refused",
     1252,
     WriteGood,
     {"system.cfg"},
     [](TSysCfgForm& form, const std::string& config_path) {
         const std::string folder = std::filesystem::path(config_path).parent_path();
         // A mover that answers Cancel takes the place of the step to the administrator's rights.
         test_support::FakeMover mover(test_support::FakeMover::Behaviour::Cancel);
         form.SetFileMover(mover.Mover());
         // The folder is made read-only so the save cannot write there, then set back to 0755 so
         // the scratch folder can be removed.
         chmod(folder.c_str(), 0555);
         Type(form, QStringLiteral("added=1\n"));
         ClickSave(form);
         chmod(folder.c_str(), 0755);
     },
     3},
    {"no way to the administrator's rights",
     1252,
     WriteGood,
     {"system.cfg"},
     [](TSysCfgForm& form, const std::string& config_path) {
         const std::string folder = std::filesystem::path(config_path).parent_path();
         // A default FileMover in place of the fake one, with the same read-only folder.
         form.SetFileMover(platform::FileMover());
         chmod(folder.c_str(), 0555);
         Type(form, QStringLiteral("added=1\n"));
         ClickSave(form);
         chmod(folder.c_str(), 0755);
     },
     2},
};

// The test is as strong as the language it runs in is long.
TEST(BoxesFit, RunsInTheLanguageTheEnvironmentAsksFor) {
    const char* asked = std::getenv("LANGUAGE");
    // Checked only when LANGUAGE is exactly "qps"; any other value, or none, passes.
    if (asked != nullptr && std::string(asked) == "qps") {
        EXPECT_EQ(Catalogue().Language(), "qps");
    }
}

TEST(BoxesFit, EveryBoxTheWindowShows) {
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        // A fresh folder and form for each scenario, both destroyed at the end of the iteration,
        // so no file or state carries over.
        test_support::ScratchFolder folder;
        scenario.prepare(folder);
        TSysCfgForm form(Catalogue(), *platform::CodePageOfNumber(scenario.code_page));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Made before LoadHandedFiles, so boxes shown while loading are caught.
        BoxWatcher watcher;
        QStringList handed;
        for (const std::string& name : scenario.handed) {
            handed.append(QString::fromStdString(folder / name));
        }
        form.LoadHandedFiles(handed);
        scenario.act(form, folder / "system.cfg");
        // On a mismatch the seen texts are printed, joined by " | ".
        EXPECT_EQ(watcher.Seen().size(), scenario.boxes)
            << QStringList(watcher.Seen().begin(), watcher.Seen().end())
                   .join(QStringLiteral(" | "))
                   .toStdString();
    }
}

TEST(BoxesFit, TheRunningClientsWarning) {
    test_support::TestWindows windows;
    ASSERT_TRUE(windows.IsOpen());
    // A window titled "KELVRA Client" exists during the load, which is expected to bring up
    // exactly one box.
    windows.Create("KELVRA Client");
    test_support::ScratchFolder folder;
    WriteGood(folder);
    TSysCfgForm form(Catalogue(), platform::CodePage::Windows1252());
    BoxWatcher watcher;
    form.LoadHandedFiles({QString::fromStdString(folder / "system.cfg")});
    EXPECT_EQ(watcher.Seen().size(), 1u);
}

TEST(BoxesFit, TheMissingStylesBox) {
    BoxWatcher watcher;
    // The style name is expected to be refused with a single box.
    EXPECT_FALSE(ui::TrySetStyle(Catalogue(), QStringLiteral("Cobalt XEMedia 2")));
    EXPECT_EQ(watcher.Seen().size(), 1u);
}

// Texts far longer than any language's: long words, a path with no space, many lines.
TEST(BoxesFit, TextsLongerThanAnyTranslation) {
    const QString long_words =
        QStringLiteral("Überschreibungsbestätigungsaufforderungsdialogfenster ").repeated(12);
    const QString long_path = QStringLiteral("/home/player/") +
                              QStringLiteral("Verzeichnis_ohne_Leerzeichen_").repeated(10) +
                              QStringLiteral("system.cfg");
    const QString many_lines = QStringLiteral("Zeile mit einigen Wörtern\r\n").repeated(20);
    // A new watcher for each text, so each count starts at zero; the three texts test wrapping
    // with very long words, a path with no space to break at, and twenty CRLF lines.
    for (const QString& text : {long_words, long_path, many_lines}) {
        BoxWatcher watcher;
        ui::Present(ui::Box{QStringLiteral("syseditor"), text, QMessageBox::Critical,
                            QStringLiteral("&Schließen und nichts speichern")});
        EXPECT_EQ(watcher.Seen().size(), 1u);
    }
}

TEST(BoxesFit, TheBarsCaptions) {
    TSysCfgForm form(Catalogue(), platform::CodePage::Windows1252());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const TrkGlassButton* button : form.findChildren<TrkGlassButton*>()) {
        const int needed = button->fontMetrics().horizontalAdvance(button->text());
        // The caption inset counts on both sides: a caption 60 px wide with an inset of 8 needs a
        // button at least 76 wide.
        EXPECT_LE(needed + 2 * look::ButtonLook().caption_inset, button->width())
            << button->text().toStdString();
    }
    if (!shots_folder.isEmpty()) {
        // Saved under a fixed name, beside the numbered box pictures.
        form.grab().save(QDir(shots_folder).filePath(QStringLiteral("window.png")));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // InitGoogleTest removes its own flags from argv, so any argument left after it is taken as
    // the pictures folder.
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) {
        shots_folder = QString::fromLocal8Bit(argv[1]);
        QDir().mkpath(shots_folder);
    }
    // Styles, the Cobalt XEMedia look and the free font faces are set up before any test, so every
    // box is measured with the same look and fonts.
    ui::RegisterBuiltInStyles();
    ui::TrySetStyle(Catalogue(), ui::CobaltXEMediaName());
    ui::AddFreeFaces();
    return RUN_ALL_TESTS();
}
