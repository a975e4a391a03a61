#include "editor/messages.h"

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

}  // namespace editor::messages
