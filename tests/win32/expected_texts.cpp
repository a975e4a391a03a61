// Prints what the editor shows in the language that it would take in this environment, for the
// test that drives it from outside in each language: the window's caption, the refusal of the
// folder FOLDER, the question when CONFIG changed since its Load, the Save's message, and the
// buttons OK, Yes and No; each followed by the character 0x1E, in UTF-8, "\r\n" as "\n".
//   expected_texts.exe FOLDER CONFIG
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>
#include <string_view>

#include "editor/messages.h"
#include "editor/window_caption.h"
#include "platform/user_languages.h"
#include "platform/win32/wide_text.h"
#include "translations/built_in_catalogues.h"

namespace {

void Print(std::string_view text) {
    std::string record;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.substr(at, 2) != "\r\n") {
            record += text[at];
        }
    }
    record += '\x1e';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), record.data(), static_cast<DWORD>(record.size()),
              &written, nullptr);
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 3) {
        return 2;
    }
    const std::string folder = platform::win32::Utf8(arguments[1]);
    const std::string config = platform::win32::Utf8(arguments[2]);
    LocalFree(arguments);
    namespace messages = editor::messages;
    const translations::Catalogue catalogue =
        translations::BuiltInCatalogue(platform::UserLanguages());
    Print(messages::WindowCaption(catalogue));
    Print(messages::NotAFileText(catalogue, folder));
    Print(messages::ChangedSinceLoadQuestion(catalogue, config));
    Print(catalogue.Translate(messages::kSaved));
    Print(messages::OkButton(catalogue));
    Print(messages::YesButton(catalogue));
    Print(messages::NoButton(catalogue));
    return 0;
}
