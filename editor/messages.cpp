#include "editor/messages.h"

#include "config/storable_text.h"

namespace editor::messages {

std::string_view OkButton(const translations::Catalogue& catalogue) {
    // TRANSLATORS: the button of every message box.
    return catalogue.TranslateIn("button", "OK");
}

std::string_view YesButton(const translations::Catalogue& catalogue) {
    // TRANSLATORS: the letter after '&' is the button's access key.
    return catalogue.TranslateIn("button", "&Yes");
}

std::string_view NoButton(const translations::Catalogue& catalogue) {
    // TRANSLATORS: the letter after '&' is the button's access key.
    return catalogue.TranslateIn("button", "&No");
}

std::string_view StyleErrorCaption(const translations::Catalogue& catalogue) {
    // TRANSLATORS: the caption of the box saying that the window's style was not found.
    return catalogue.TranslateIn("box caption", "Error");
}

std::string_view StyleErrorButton(const translations::Catalogue& catalogue) {
    // TRANSLATORS: the letter after '&' is the button's access key.
    return catalogue.TranslateIn("button", "&Close");
}

std::string StyleNotFoundText(const translations::Catalogue& catalogue,
                              std::string_view style_name) {
    // TRANSLATORS: shown at start-up when the window's look is missing; %s is the look's name,
    // "Cobalt XEMedia".
    return translations::Format(catalogue.Translate("Style '%s' not found"), {style_name});
}

std::string CutTextNotice(const translations::Catalogue& catalogue, std::size_t line) {
    return translations::Format(
        // TRANSLATORS: shown after a Load; %s is the number of the line where a NUL character ended
        // the text. The text after it is not shown.
        catalogue.Translate("The file's text stops at line %s, cut by a NUL character.\r\nSaving "
                            "would drop everything after it."),
        {std::to_string(line)});
}

std::string NotAFileText(const translations::Catalogue& catalogue, std::string_view path) {
    // TRANSLATORS: %s is the path of a folder (or other thing that is not a file) dropped on the
    // window or named on its command line.
    return translations::Format(catalogue.Translate("\"%s\" is not a file. Nothing was loaded."),
                                {path});
}

std::string ChangedSinceLoadQuestion(const translations::Catalogue& catalogue,
                                     const std::string& path) {
    return translations::Format(
        catalogue.Translate(
            // TRANSLATORS: a question asked on Save, answered Yes or No; %s is the file's path.
            "\"%s\" has changed since it was loaded: another program has written to it or put "
            "another file in its place.\r\nOverwrite it with the text shown here?"),
        {path});
}

std::string SaveCutTextQuestion(const translations::Catalogue& catalogue, std::size_t line) {
    return translations::Format(
        // TRANSLATORS: a question asked on Save, answered Yes or No; %s is the number of the line
        // where a NUL character ended the text when the file was loaded.
        catalogue.Translate("The file's text stopped at line %s, cut by a NUL character, when it "
                            "was loaded.\r\nSave the text shown and drop everything the file "
                            "holds after it?"),
        {std::to_string(line)});
}

std::string UnstorableLineText(const translations::Catalogue& catalogue,
                               const config::UnstorableLine& line, platform::CodePage code_page) {
    const std::vector<std::string> clauses =
        config::UnstorableCharacterClauses(catalogue, line, code_page);
    std::string reasons;
    for (std::size_t i = 0; i < clauses.size(); ++i) {
        const bool last = i + 1 == clauses.size();
        const std::string_view ending =
            last
                // TRANSLATORS: the last of the reasons why a line cannot be saved, each on a line
                // of its own; %s is the reason.
                ? catalogue.TranslateIn("reasons", "%s.")
                // TRANSLATORS: a reason why a line cannot be saved that another follows on the
                // next line; %s is the reason.
                : catalogue.TranslateIn("reasons", "%s;");
        reasons += translations::Format(ending, {clauses[i]});
        if (!last) {
            reasons += "\r\n";
        }
    }
    return translations::Format(
        // TRANSLATORS: shown when a Save is refused; the first %s is the line's number, the second
        // the reasons, each on a line of its own.
        catalogue.Translate("Line %s would not come back from the file as it is shown, so nothing "
                            "was saved:\r\n%s"),
        {std::to_string(line.number), reasons});
}

std::string ReplaceTwinsQuestion(const translations::Catalogue& catalogue,
                                 const std::vector<config::TwinReplacement>& twins,
                                 platform::CodePage code_page) {
    std::string replacements;
    for (const config::TwinReplacement& twin : twins) {
        if (!replacements.empty()) {
            replacements += "\r\n";
        }
        replacements += config::TwinReplacementText(twin);
    }
    return translations::Format(
        // One or several, not plural forms by a count that is not shown (as for the reasons in
        // config/storable_text.cpp).
        twins.size() == 1
            ? catalogue.Translate(
                  // TRANSLATORS: a question asked on Save, answered Yes or No. The first %s is the
                  // code page ("Shift JIS (code page 932)"); the second the character, with the
                  // look-alike character, its twin, that the code page stores in its place: "〜
                  // (U+301C) → ～ (U+FF5E)".
                  "%s cannot store this character of the text as it is, but stores its twin in "
                  "its place:\r\n%s\r\nReplace it in the text and save?")
            : catalogue.Translate(
                  // TRANSLATORS: the same question for several characters, however many: the
                  // second %s lists them, one a line, each with its twin.
                  "%s cannot store these characters of the text as they are, but stores their "
                  "twins in their place:\r\n%s\r\nReplace them in the text and save?"),
        {platform::CodePageName(catalogue, code_page), replacements});
}

}  // namespace editor::messages
