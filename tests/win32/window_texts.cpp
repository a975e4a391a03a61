// Prints the texts of the child windows of the top-level window titled exactly as the one
// argument, one line each in UTF-8, in the order of the children: how the end-to-end test reads a
// message box's text without a screenshot. Exit code 1 when there is no such window.
//   window_texts.exe syseditor
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    std::string bytes(text.size() * 3, '\0');
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                            static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return bytes;
}

BOOL CALLBACK PrintText(HWND child, LPARAM) {
    const int length = GetWindowTextLengthW(child);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), length + 1)));
    const std::string line = Utf8(text) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
    return TRUE;
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        return 2;
    }
    HWND window = FindWindowW(nullptr, arguments[1]);
    LocalFree(arguments);
    if (window == nullptr) {
        return 1;
    }
    EnumChildWindows(window, PrintText, 0);
    return 0;
}
