// What the editor must show in a language, worked out from that language's catalogue, chosen by
// name rather than by the locale: editor_languages_e2e.sh compares it with what the real editor,
// started in the locale, puts on the screen.
//   language_boxes LANGUAGE caption
//       prints the window's caption in LANGUAGE
//   language_boxes LANGUAGE open-dialog
//       prints the open dialog's caption, one of Qt's own words, in LANGUAGE
//   language_boxes LANGUAGE boxes PATH FOLDER
//       shows, as the editor shows them, the refusal of the line "x=ա" added as the fifth line,
//       the question whether to overwrite PATH that changed since the Load, and "File saved.",
//       and saves the picture of each, refusal.png, changed.png and saved.png, in FOLDER
// Either fails, saying so, when a text is the English one: the language has no translation of it.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGlyphRun>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextLayout>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "config/storable.h"
#include "editor/messages.h"
#include "frontend/qt/message_boxes.h"
#include "frontend/qt/qt_translations.h"
#include "frontend/qt/style_registry.h"
#include "frontend/qt/window_fonts.h"
#include "platform/code_page.h"
#include "translations/built_in_catalogues.h"

namespace {

bool IsEnglish(const std::string& language) { return language.rfind("en", 0) == 0; }

// The text in the language, or nothing, said on standard error, when it is the English one.
std::optional<std::string> Translated(const std::string& language, const std::string& text,
                                      const std::string& english) {
    if (text == english && !IsEnglish(language)) {
        std::cerr << "no translation in " << language << " of: " << english << "\n";
        return std::nullopt;
    }
    return text;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The letters of the box's texts drawn as the missing glyph of every font Qt finds for them.
QString MissingLetters(const QWidget& box) {
    QString missing;
    QList<const QWidget*> texts;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        texts.append(label);
    }
    for (const QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
        texts.append(button);
    }
    for (const QWidget* widget : texts) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        const QString text =
            label != nullptr ? label->text() : qobject_cast<const QAbstractButton*>(widget)->text();
        QTextLayout layout(text, widget->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            if (run.glyphIndexes().contains(0)) {
                missing += text;
            }
        }
    }
    return missing;
}

bool SavePicture(QMessageBox& box, const QString& file) {
    // The editor's own caption, which Qt makes room for in the box's width.
    box.setWindowTitle(ui::ApplicationTitle(QStringLiteral("syseditor")));
    box.show();
    if (!QTest::qWaitForWindowActive(&box)) {
        std::cerr << "the box for " << file.toStdString() << " did not become active\n";
        return false;
    }
    if (const QString missing = MissingLetters(box); !missing.isEmpty()) {
        std::cerr << "letters drawn as no font's glyph in: " << missing.toStdString() << "\n";
        return false;
    }
    // What a screen shot of the real box holds: its inside, painted as shown.
    QTest::qWait(200);
    return box.grab().save(file);
}

int Boxes(const translations::Catalogue& catalogue, const std::string& language,
          const std::string& path, const QString& folder) {
    const translations::Catalogue english;
    const platform::CodePage code_page = platform::AnsiCodePage();
    const config::LineList lines{u"[Kelvra]", u"version=3", u"lang=en", u"width=1920", u"x=\u0561"};
    const std::optional<config::UnstorableLine> unstorable =
        config::FirstUnstorableLineWithTwinsReplaced(lines, code_page);
    if (!unstorable) {
        std::cerr << "the code page of the locale stores ա\n";
        return EXIT_FAILURE;
    }
    const auto refusal = Translated(
        language, editor::messages::UnstorableLineText(catalogue, *unstorable, code_page),
        editor::messages::UnstorableLineText(english, *unstorable, code_page));
    const auto changed =
        Translated(language, editor::messages::ChangedSinceLoadQuestion(catalogue, path),
                   editor::messages::ChangedSinceLoadQuestion(english, path));
    const auto saved =
        Translated(language, std::string(catalogue.Translate(editor::messages::kSaved)),
                   std::string(english.Translate(editor::messages::kSaved)));
    if (!refusal || !changed || !saved) {
        return EXIT_FAILURE;
    }
    const QDir out(folder);
    const bool pictures = SavePicture(*ui::MakeBox(ui::MessageBox(catalogue, Q(*refusal))),
                                      out.filePath(QStringLiteral("refusal.png"))) &&
                          SavePicture(*ui::MakeQuestion(catalogue, Q(*changed)),
                                      out.filePath(QStringLiteral("changed.png"))) &&
                          SavePicture(*ui::MakeBox(ui::MessageBox(catalogue, Q(*saved))),
                                      out.filePath(QStringLiteral("saved.png")));
    return pictures ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::cerr << "usage: language_boxes LANGUAGE caption | LANGUAGE open-dialog | LANGUAGE "
                     "boxes PATH FOLDER\n";
        return EXIT_FAILURE;
    }
    const std::string language = argv[1];
    const std::string what = argv[2];
    const translations::Catalogue catalogue = translations::BuiltInCatalogue({language});
    if (what == "caption") {
        const translations::Catalogue english;
        const auto caption = Translated(language, editor::messages::WindowCaption(catalogue),
                                        editor::messages::WindowCaption(english));
        if (!caption) {
            return EXIT_FAILURE;
        }
        std::cout << *caption << "\n";
        return EXIT_SUCCESS;
    }
    if (what == "open-dialog") {
        QCoreApplication application(argc, argv);
        const std::unique_ptr<QTranslator> qt_words = ui::InstallQtTranslations(catalogue);
        const auto caption = Translated(
            language, QCoreApplication::translate("QFileDialog", "Open").toStdString(), "Open");
        if (!caption) {
            return EXIT_FAILURE;
        }
        std::cout << *caption << "\n";
        return EXIT_SUCCESS;
    }
    if (what != "boxes" || argc != 5) {
        std::cerr << "usage: language_boxes LANGUAGE caption | LANGUAGE open-dialog | LANGUAGE "
                     "boxes PATH FOLDER\n";
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    ui::RegisterBuiltInStyles();
    ui::TrySetStyle(catalogue, ui::CobaltXEMediaName());
    ui::AddFreeFaces();
    return Boxes(catalogue, language, argv[3], QString::fromLocal8Bit(argv[4]));
}
