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
        ASSERT_EQ(box->buttons().size(), 1) << c.name;
        EXPECT_EQ(box->buttons().constFirst()->text(), c.button) << c.name;
        EXPECT_EQ(box->defaultButton(), box->buttons().constFirst()) << c.name;
        EXPECT_EQ(box->escapeButton(), box->buttons().constFirst()) << c.name;
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal) << c.name;
    }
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
    const ui::BoxPresenter seeing = [&](const ui::Box& box) { shown.push_back(box); };
    ui::RegisterBuiltInStyles();
    EXPECT_TRUE(ui::TrySetStyle(test_support::kEnglish, ui::CobaltXEMediaName(), seeing));
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(
        ui::TrySetStyle(test_support::kEnglish, QStringLiteral("Cobalt XEMedia 2"), seeing));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Error"));
    EXPECT_EQ(shown[0].text, QStringLiteral("Style 'Cobalt XEMedia 2' not found"));
}

}  // namespace
