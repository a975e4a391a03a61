// Prints what a screen reader in another process learns of the buttons on the bar of the
// top-level window titled as the one argument, one button a line, sorted: "CAPTION: ROLE, STATE"
// with the role "push button" and the state "available" or "unavailable", in UTF-8. Exit code 1
// when there is no such window.
//   accessible_buttons.exe TITLE
#include <windows.h>
// After windows.h, which they need.
#include <ole2.h>
#include <oleacc.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
    std::string bytes(text.size() * 3, '\0');
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                            static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return bytes;
}

std::string Describe(HWND button) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(button, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object)))) {
        return "no accessible object";
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    std::string line;
    BSTR name = nullptr;
    line += SUCCEEDED(object->get_accName(self, &name)) && name != nullptr ? Utf8(name) : "?";
    SysFreeString(name);
    VARIANT role{};
    const bool push_button = SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4 &&
                             role.lVal == ROLE_SYSTEM_PUSHBUTTON;
    line += push_button ? ": push button" : ": another role";
    VARIANT state{};
    if (SUCCEEDED(object->get_accState(self, &state)) && state.vt == VT_I4) {
        line += (state.lVal & STATE_SYSTEM_UNAVAILABLE) != 0 ? ", unavailable" : ", available";
    }
    object->Release();
    return line;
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
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<std::string> lines;
    HWND bar = FindWindowExW(window, nullptr, L"TrkVistaPanel", nullptr);
    for (HWND button = FindWindowExW(bar, nullptr, L"TrkGlassButton", nullptr); button != nullptr;
         button = FindWindowExW(bar, button, L"TrkGlassButton", nullptr)) {
        lines.push_back(Describe(button));
    }
    CoUninitialize();
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
    return 0;
}
