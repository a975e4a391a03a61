#include "editor/messages.h"

#include "config/storable_text.h"

namespace editor::messages {

std::string StyleNotFoundText(std::string_view style_name) {
    std::string text = "Style '";
    text += style_name;
    text += "' not found";
    return text;
}

std::string CutTextNotice(std::size_t line) {
    return "The file's text stops at line " + std::to_string(line) +
           ", cut by a NUL character.\r\nSaving would drop everything after it.";
}

std::string NotAFileText(std::string_view path) {
    std::string text = "\"";
    text += path;
    text += "\" is not a file. Nothing was loaded.";
    return text;
}

std::string ChangedSinceLoadQuestion(const std::string& path) {
    return "\"" + path +
           "\" has changed since it was loaded: another program has written to it or put "
           "another file in its place.\r\nOverwrite it with the text shown here?";
}

std::string SaveCutTextQuestion(std::size_t line) {
    return "The file's text stopped at line " + std::to_string(line) +
           ", cut by a NUL character, when it was loaded.\r\nSave the text shown and drop "
           "everything the file holds after it?";
}

std::string UnstorableLineText(const config::UnstorableLine& line, platform::CodePage code_page) {
    std::string text = "Line " + std::to_string(line.number) +
                       " would not come back from the file as it is shown, so nothing was saved:";
    const std::vector<std::string> clauses = config::UnstorableCharacterClauses(line, code_page);
    for (std::size_t i = 0; i < clauses.size(); ++i) {
        text += "\r\n" + clauses[i] + (i + 1 == clauses.size() ? "." : ";");
    }
    return text;
}

std::string ReplaceTwinsQuestion(const std::vector<config::TwinReplacement>& twins,
                                 platform::CodePage code_page) {
    const bool one = twins.size() == 1;
    std::string text = platform::CodePageName(code_page) + " cannot store " +
                       (one ? "this character of the text as it is, but stores its twin in its "
                              "place:"
                            : "these characters of the text as they are, but stores their twins "
                              "in their place:");
    for (const config::TwinReplacement& twin : twins) {
        text += "\r\n" + config::TwinReplacementText(twin);
    }
    return text + "\r\nReplace " + (one ? "it" : "them") + " in the text and save?";
}

}  // namespace editor::messages
