// The editor's window in a Japanese locale on the X server, started as the program starts it:
// every letter of a loaded Japanese text, and every letter of the refusal that names a kanji
// Shift JIS cannot store from the fourth line on, is drawn from a font that has it, not as the
// font's missing-glyph box. Run by in_japanese_locale.sh, which makes the locale.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/codec.h"
#include "frontend/qt/message_boxes.h"
#include "frontend/qt/rk_glass_button.h"
#include "frontend/qt/style_registry.h"
#include "frontend/qt/sysEditor.h"
#include "frontend/qt/window_fonts.h"
#include "platform/code_page.h"
#include "support/english.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"

namespace {

// The letters of `text` that the font, with the fallbacks Qt finds for it, draws as glyph 0:
// the font's "missing" glyph. Each letter is laid out on its own, as Qt picks a font for it.
QString MissingLetters(const QString& text, const QFont& font) {
    QString missing;
    for (const uint letter : text.toUcs4()) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&letter), 1);
        if (QChar::isSpace(letter) || QChar::category(letter) == QChar::Other_Control ||
            missing.contains(one)) {
            continue;
        }
        QTextLayout layout(one, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            if (run.glyphIndexes().contains(0)) {
                missing += one;
            }
        }
    }
    return missing;
}

TEST(JapaneseLocale, TheTextAndTheRefusedLetterAreDrawnFromFontsThatHaveThem) {
    const platform::CodePage shift_jis = *platform::CodePageOfNumber(932);
    test_support::ScratchFolder folder;
    const std::string config_path = folder / "system.cfg";
    const config::LineList lines{u"[Kelvra]",
                                 u"version=3",
                                 u"lang=ja",
                                 u"名前=ケルヴラ　クライアント",
                                 u"説明=日本語の設定ファイル",
                                 u"記号=～「」、。・ｶﾀｶﾅ"};
    test_support::WriteFile(config_path, config::EncodeConfigLines(lines, shift_jis));

    TSysCfgForm form(test_support::kEnglish, shift_jis);
    form.SetFileChooser([&](QFileDialog&) { return QString::fromStdString(config_path); });
    std::vector<QString> shown;
    form.SetMessageBox(
        [&](const std::string& text) { shown.push_back(QString::fromStdString(text)); });
    form.SetErrorDisplay([&](const QString& text) { shown.push_back(text); });
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.findChild<TrkGlassButton*>(QStringLiteral("bLoad")), Qt::LeftButton);

    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);
    ASSERT_TRUE(memo->toPlainText().contains(QStringLiteral("日本語の設定ファイル")));
    const QString missing_in_text = MissingLetters(memo->toPlainText(), memo->font());
    EXPECT_TRUE(missing_in_text.isEmpty())
        << "drawn as the missing glyph in the text area: " << missing_in_text.toStdString();

    // 允 is 8B F5 in Shift JIS: the stored form would turn its second byte into a line break.
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText(QStringLiteral("許可=允"));
    shown.clear();
    QTest::mouseClick(form.findChild<TrkGlassButton*>(QStringLiteral("bSave")), Qt::LeftButton);
    const auto refusal = std::find_if(shown.begin(), shown.end(), [](const QString& text) {
        return text.contains(QStringLiteral("允"));
    });
    ASSERT_NE(refusal, shown.end()) << "no message names the refused letter";

    // The refusal in the box the program shows it in, with the box's own font.
    const auto box = ui::MakeBox(ui::MessageBox(test_support::kEnglish, *refusal));
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    bool text_seen = false;
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text().contains(QStringLiteral("允"))) {
            text_seen = true;
            const QString missing = MissingLetters(label->text(), label->font());
            EXPECT_TRUE(missing.isEmpty())
                << "drawn as the missing glyph in the box: " << missing.toStdString();
        }
    }
    EXPECT_TRUE(text_seen);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ui::RegisterBuiltInStyles();
    ui::TrySetStyle(test_support::kEnglish, ui::CobaltXEMediaName());
    ui::AddFreeFaces();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
