/*
 * Tests the Qt message boxes built from ui::Box descriptions: each kind's caption, icon, plain
 * text and single button, where long unbroken text may break, and shown boxes that simulated keys
 * dismiss. The builder tests inspect boxes from ui::MakeBox and ui::MakeQuestion without showing
 * them. The shown tests queue a zero-delay timer before calling ui::Present or ui::Ask, so the
 * timer's lambda runs inside the modal event loop, finds the active modal widget and sends it a
 * key. The StyleRegistry test passes a collecting presenter to ui::TrySetStyle, so a missing
 * style's report can be checked without any window.
 */
#include "frontend/qt/message_boxes.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <vector>

#include "frontend/qt/style_registry.h"
#include "support/english.h"

namespace {

// One row of the first test's table: the Box to build and what the built QMessageBox must show,
// with `name` tagging each failed expectation.
struct BoxCase {
    const char* name;
    ui::Box box;
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QString button;
};

TEST(MessageBoxes, EachKindHasItsCaptionIconTextAndOneButton) {
    const QString title = ui::ApplicationTitle(QApplication::applicationFilePath());
    // The message case shows that "\r\n" becomes "\n" and that "<b>" stays literal text. The style
    // case shows a box whose caption is "Error" rather than the application title and whose button
    // is "&Close".
    const BoxCase cases[] = {
        {"message", ui::MessageBox(test_support::kEnglish, QStringLiteral("one\r\ntwo <b>")), title,
         QStringLiteral("one\ntwo <b>"), QMessageBox::NoIcon, QStringLiteral("OK")},
        {"error", ui::ErrorBox(test_support::kEnglish, QStringLiteral("Cannot open file.")), title,
         QStringLiteral("Cannot open file."), QMessageBox::Critical, QStringLiteral("OK")},
        {"style", ui::StyleNotFoundBox(test_support::kEnglish, QStringLiteral("Cobalt XEMedia")),
         QStringLiteral("Error"), QStringLiteral("Style 'Cobalt XEMedia' not found"),
         QMessageBox::Critical, QStringLiteral("&Close")},
    };
    for (const BoxCase& c : cases) {
        const auto box = ui::MakeBox(c.box);
        EXPECT_EQ(box->windowTitle(), c.title) << c.name;
        EXPECT_EQ(box->text(), c.text) << c.name;
        EXPECT_EQ(box->textFormat(), Qt::PlainText) << c.name;
        EXPECT_EQ(box->icon(), c.icon) << c.name;
        // ASSERT ends the test on a wrong count, so constFirst() below is never called on an empty
        // button list.
        ASSERT_EQ(box->buttons().size(), 1) << c.name;
        EXPECT_EQ(box->buttons().constFirst()->text(), c.button) << c.name;
        // The same single button is default and escape, so both Enter and Esc close any of these
        // boxes.
        EXPECT_EQ(box->defaultButton(), box->buttons().constFirst()) << c.name;
        EXPECT_EQ(box->escapeButton(), box->buttons().constFirst()) << c.name;
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal) << c.name;
    }
}

// A run of letters wider than the box breaks where the language lets a line break, and only where
// it has no such place after any letter: Japanese keeps its own breaks, so that no line starts with
// "。" or "：", while a path without a blank still fits.
TEST(MessageBoxes, LongRunsBreakWhereTheirLanguageLetsThem) {
    // Zero-width space: the invisible break point that the box may insert into long runs.
    const QChar unseen_break(0x200B);
    const QString japanese = QStringLiteral(
        "\u300C\u8A2D\u5B9A\u300D\u306F\u8AAD\u307F\u8FBC\u307F\u5F8C\u306B\u5909"
        "\u66F4\u3055\u308C\u307E\u3057\u305F\u3002\u5225\u306E\u30D7\u30ED\u30B0"
        "\u30E9\u30E0\u304C\u3053\u306E\u30D5\u30A1\u30A4\u30EB\u306B\u66F8\u304D"
        "\u8FBC\u307F\u307E\u3057\u305F\uFF1A\u3053\u3053\u306B\u8868\u793A\u3055"
        "\u308C\u3066\u3044\u308B\u30C6\u30AD\u30B9\u30C8\u3067\u4E0A\u66F8\u304D"
        "\u3057\u307E\u3059\u304B\uFF1F");
    const auto japanese_box = ui::MakeBox(ui::MessageBox(test_support::kEnglish, japanese));
    // Guards the test itself: a sentence narrower than 360 pixels would fit on one line and prove
    // nothing about breaking.
    ASSERT_GT(japanese_box->fontMetrics().horizontalAdvance(japanese), 360)
        << "the sentence must be wider than the narrowest box to show anything";
    // The Japanese text must come back unchanged, with no zero-width spaces added, because its own
    // break rules already give it places to wrap.
    EXPECT_EQ(japanese_box->text(), japanese);

    // One slash, 120 letters and "/system.cfg" make a 132-character path with no blank. The box
    // must add zero-width spaces to it, and removing them must give back exactly the given path.
    const QString path = QStringLiteral("/") + QString(120, u'a') + QStringLiteral("/system.cfg");
    const auto path_box = ui::MakeBox(ui::MessageBox(test_support::kEnglish, path));
    EXPECT_TRUE(path_box->text().contains(unseen_break)) << path_box->text().toStdString();
    EXPECT_EQ(QString(path_box->text()).remove(unseen_break), path);
}

// The real box, shown: modal, centred, and gone with Esc.
TEST(MessageBoxes, ShownModalAndCentredUntilDismissed) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        seen = true;
        const QPoint screen_centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Within the rounding of two halves and the frame the platform may add.
        EXPECT_LE((box->geometry().center() - screen_centre).manhattanLength(), 4);
        // Without this Esc, Present would never return and the test would hang.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
    });
    ui::Present(ui::MessageBox(test_support::kEnglish, QStringLiteral("File saved.")));
    EXPECT_TRUE(seen);
}

TEST(QuestionBox, YesAndNoWithNoTheDefaultForEnterAndEsc) {
    const auto box = ui::MakeQuestion(test_support::kEnglish,
                                      QStringLiteral("Overwrite \"a<b>.cfg\"?\r\nSure?"));
    EXPECT_EQ(box->windowTitle(), ui::ApplicationTitle(QApplication::applicationFilePath()));
    EXPECT_EQ(box->text(), QStringLiteral("Overwrite \"a<b>.cfg\"?\nSure?"));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    ASSERT_EQ(box->buttons().size(), 2);
    // No is found through defaultButton rather than by its text, so the loop below can check that
    // the other button is Yes.
    QAbstractButton* no = box->defaultButton();
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(no->text(), QStringLiteral("&No"));
    EXPECT_EQ(box->buttonRole(no), QMessageBox::NoRole);
    EXPECT_EQ(box->escapeButton(), no);
    for (QAbstractButton* button : box->buttons()) {
        if (button != no) {
            EXPECT_EQ(button->text(), QStringLiteral("&Yes"));
            EXPECT_EQ(box->buttonRole(button), QMessageBox::YesRole);
        }
    }
}

// The real question, shown: Enter answers No, as does Esc.
TEST(QuestionBox, EnterAndEscAnswerNo) {
    // Each key gets its own timer, queued just before its Ask, so each modal loop receives exactly
    // one press. Ask returning false is the No answer.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QTimer::singleShot(0, [key] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        });
        EXPECT_FALSE(ui::Ask(test_support::kEnglish, QStringLiteral("Overwrite?"))) << key;
    }
}

TEST(StyleRegistry, MissingStyleIsReportedAndTheProgramGoesOn) {
    std::vector<ui::Box> shown;
    // Records each box instead of showing it, so the report can be inspected without a modal loop.
    const ui::BoxPresenter seeing = [&](const ui::Box& box) { shown.push_back(box); };
    // Registers the built-in styles first, so that the built-in name passed below has something to
    // be found among.
    ui::RegisterBuiltInStyles();
    EXPECT_TRUE(ui::TrySetStyle(test_support::kEnglish, ui::CobaltXEMediaName(), seeing));
    EXPECT_TRUE(shown.empty());
    // A name that only adds a suffix to a registered one is not found. It returns false and yields
    // exactly one box quoting the full name.
    EXPECT_FALSE(
        ui::TrySetStyle(test_support::kEnglish, QStringLiteral("Cobalt XEMedia 2"), seeing));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Error"));
    EXPECT_EQ(shown[0].text, QStringLiteral("Style 'Cobalt XEMedia 2' not found"));
}

}  // namespace
