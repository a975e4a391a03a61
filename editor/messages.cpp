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

}  // namespace editor::messages
