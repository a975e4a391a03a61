// The running-client check over real Win32 windows made by the test: every title read through
// GetWindowTextW. Hidden windows and the stacking order are tested with the editor's own tests.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/messages.h"
#include "running_client/running_client.h"
#include "support/english.h"

namespace {

// Registers one window class per suite with DefWindowProcW as its procedure. TearDown destroys
// whichever windows are still listed in windows_.
class TestWindows : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = DefWindowProcW;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = kClass;
        RegisterClassW(&window_class);
    }

    void TearDown() override {
        for (HWND window : windows_) {
            DestroyWindow(window);
        }
    }

    // A top-level window, shown unless hidden, on top of every window made before.
    HWND Create(const std::wstring& title, bool hidden = false) {
        // Each window is raised to the top without moving, sizing or activating it, so the newest
        // window heads the stacking order.
        HWND window = CreateWindowExW(0, kClass, title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!hidden) {
            ShowWindow(window, SW_SHOWNOACTIVATE);
        }
        Raise(window);
        windows_.push_back(window);
        return window;
    }

    static void Raise(HWND window) {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    // The check takes its own handle type, so windows are compared through this cast.
    static platform::WindowHandle Handle(HWND window) {
        return reinterpret_cast<platform::WindowHandle>(window);
    }

    static constexpr const wchar_t* kClass = L"SyseditorTestWindow";
    std::vector<HWND> windows_;
};

struct TitleCase {
    const wchar_t* name;
    std::wstring title;
    bool found;
};

// The phrase must match as a substring in any letter case, with one blank and no look-alike
// characters. It counts only within the first 254 characters of the title: 241 x's plus the
// 13-character phrase end at 254 and are found, while 250 x's push it to 263 and are not. The
// editor's own caption is never reported.
TEST_F(TestWindows, EachTitleIsFoundOnlyWhenItNamesTheClient) {
    const std::string caption = editor::messages::WindowCaption(test_support::kEnglish);
    const TitleCase cases[] = {
        {L"the phrase", L"KELVRA Client", true},
        {L"any case", L"kelvra CLIENT", true},
        {L"inside longer text", L"notes on Kelvra Client.txt - Notepad", true},
        {L"two blanks", L"KELVRA  Client", false},
        {L"another character", L"KELVRA-Client", false},
        {L"dotless i", L"KELVRA Cl\u0131ent", false},
        {L"past 254 characters", std::wstring(250, L'x') + L"KELVRA Client", false},
        {L"ending at 254", std::wstring(241, L'x') + L"KELVRA Client", true},
        {L"the editor's own", std::wstring(caption.begin(), caption.end()), false},
    };
    for (const TitleCase& c : cases) {
        HWND window = Create(c.title);
        EXPECT_EQ(running_client::FindClientWindow(),
                  c.found ? Handle(window) : platform::kNoWindow)
            << c.name;
        // Each window is destroyed and removed before the next case, so only one test window
        // exists at a time.
        DestroyWindow(window);
        windows_.pop_back();
    }
}

}  // namespace
