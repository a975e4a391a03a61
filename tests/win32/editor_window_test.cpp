// The editor's Win32 window, made in this process under Wine: its layout, its controls' kinds and
// the window's handling of Tab and Esc ahead of the text area.
#include <windows.h>
// After windows.h, which they need.
#include <ole2.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/messages.h"
#include "frontend/win32/style_registry.h"
#include "frontend/win32/sysEditor.h"
#include "platform/win32/wide_text.h"
#include "support/english.h"

namespace {

// Reads the control's screen rectangle and maps its two corners, read as two POINTs, into the
// form's client coordinates, so the layout numbers below hold wherever the window sits on the
// screen.
RECT PlaceInForm(HWND control, HWND form) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

::testing::AssertionResult Placed(HWND control, HWND form, RECT expected) {
    const RECT place = PlaceInForm(control, form);
    if (EqualRect(&place, &expected)) {
        return ::testing::AssertionSuccess();
    }
    // A failure prints both rectangles, e.g. "at 2,29 to 646,335, expected ...", where a plain
    // bool would only print false.
    return ::testing::AssertionFailure()
           << "at " << place.left << "," << place.top << " to " << place.right << ","
           << place.bottom << ", expected " << expected.left << "," << expected.top << " to "
           << expected.right << "," << expected.bottom;
}

// The message gets a repeat count of one in lParam and no time or point. It is never posted, only
// handed straight to PreviewMessage.
MSG KeyDown(HWND target, WPARAM key) { return {target, WM_KEYDOWN, key, 1, 0, {}}; }

class EditorWindow : public testing::Test {
protected:
    // Sets the style once before any fixture exists; form_ below calls TrySetStyle again and
    // passes its result to the window's constructor.
    static void SetUpTestSuite() {
        ASSERT_TRUE(win32ui::TrySetStyle(test_support::kEnglish, "Cobalt XEMedia"));
    }

    // The form is a member, so each test gets a fresh window. The text area is found by the system
    // EDIT class, and the buttons are found as children of the bar, not of the form.
    void SetUp() override {
        ASSERT_NE(form_.Handle(), nullptr);
        memo_ = FindWindowExW(form_.Handle(), nullptr, L"EDIT", nullptr);
        panel_ = FindWindowExW(form_.Handle(), nullptr, L"TrkVistaPanel", nullptr);
        load_ = FindWindowExW(panel_, nullptr, L"TrkGlassButton", L"Load");
        save_ = FindWindowExW(panel_, nullptr, L"TrkGlassButton", L"Save");
        ASSERT_TRUE(memo_ && panel_ && load_ && save_);
    }

    void TearDown() override {
        // Closing the window asks the message loop to end; this test has none to end.
        MSG quit;
        // Removes every WM_QUIT left on this thread, such as the one Esc's close leaves, so it
        // does not stay queued into the next test.
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    TSysCfgForm form_{test_support::kEnglish, platform::CodePage::Windows1252(),
                      win32ui::TrySetStyle(test_support::kEnglish, "Cobalt XEMedia")};
    HWND memo_ = nullptr;
    HWND panel_ = nullptr;
    HWND load_ = nullptr;
    HWND save_ = nullptr;
};

TEST_F(EditorWindow, CaptionSizeAndControlsAtTheFirstLayout) {
    HWND form = form_.Handle();
    wchar_t caption[128] = {};
    GetWindowTextW(form, caption, 128);
    EXPECT_EQ(platform::win32::Utf8(caption),
              editor::messages::WindowCaption(test_support::kEnglish));
    RECT client{};
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, 648);
    EXPECT_EQ(client.bottom, 337);
    // Bar is 27 high and the full 648 wide. Load spans 0 to 57 and Save 57 to 116 (59 wide). The
    // text area starts at y 29, the bar's 27 plus the border's 2, and ends 2 short of each edge:
    // 648 - 2 = 646 and 337 - 2 = 335.
    EXPECT_TRUE(Placed(panel_, form, {0, 0, 648, 27}));
    EXPECT_TRUE(Placed(load_, form, {0, 0, 57, 27}));
    EXPECT_TRUE(Placed(save_, form, {57, 0, 116, 27}));
    // Inside the style's two-pixel border.
    EXPECT_TRUE(Placed(memo_, form, {2, 29, 646, 335}));
    EXPECT_TRUE(IsWindowEnabled(load_));
    // Save starts disabled and stays so until a Load.
    EXPECT_FALSE(IsWindowEnabled(save_));
    const LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE);
    // A full overlapped frame, WS_EX_APPWINDOW and no owner make the form a top-level window with
    // its own taskbar button.
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_TRUE(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(GetWindow(form, GW_OWNER), nullptr);
    EXPECT_NE(GetClassLongPtrW(form, GCLP_HICONSM), 0);
}

TEST_F(EditorWindow, TextAreaScrollsVerticallyOnlyWrapsNothingAndHasNoLengthLimit) {
    const LONG_PTR style = GetWindowLongPtrW(memo_, GWL_STYLE);
    for (const LONG_PTR wanted :
         {LONG_PTR{ES_MULTILINE}, LONG_PTR{ES_AUTOVSCROLL}, LONG_PTR{ES_AUTOHSCROLL},
          LONG_PTR{ES_WANTRETURN}, LONG_PTR{WS_VSCROLL}, LONG_PTR{WS_TABSTOP}}) {
        EXPECT_EQ(style & wanted, wanted) << std::hex << wanted;
    }
    EXPECT_EQ(style & WS_HSCROLL, 0);
    // EM_GETLIMITTEXT must report more than 2^30 characters.
    EXPECT_GT(static_cast<unsigned long>(SendMessageW(memo_, EM_GETLIMITTEXT, 0, 0)), 1UL << 30);
    // A text far beyond the control's default limit, typed in.
    const std::wstring line(4096, L'x');
    std::wstring text;
    // Lines of 4096 x's plus CR LF are 4098 characters each. 255 lines are 1,044,990, still short,
    // so the loop stops at 256 lines, 1,049,088 characters.
    while (text.size() < (1U << 20)) {
        text += line + L"\r\n";
    }
    // EM_REPLACESEL is bound by the control's text limit as typing is, unlike WM_SETTEXT, so equal
    // lengths show nothing was cut.
    SendMessageW(memo_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    EXPECT_EQ(static_cast<std::size_t>(GetWindowTextLengthW(memo_)), text.size());
}

TEST_F(EditorWindow, ResizingStretchesTheBarAndTheTextAreaOnly) {
    HWND form = form_.Handle();
    RECT frame{};
    GetWindowRect(form, &frame);
    // Only the size changes, by 100 and 50 on the frame, so the client area grows from 648 by 337
    // to 748 by 387.
    SetWindowPos(form, nullptr, 0, 0, frame.right - frame.left + 100, frame.bottom - frame.top + 50,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Bar and text area follow the new width and height (746 = 748 - 2, 385 = 387 - 2), while the
    // buttons keep their places.
    EXPECT_TRUE(Placed(panel_, form, {0, 0, 748, 27}));
    EXPECT_TRUE(Placed(load_, form, {0, 0, 57, 27}));
    EXPECT_TRUE(Placed(save_, form, {57, 0, 116, 27}));
    EXPECT_TRUE(Placed(memo_, form, {2, 29, 746, 385}));
}

TEST_F(EditorWindow, TabInTheTextAreaInsertsNothingAndOtherKeysGoOn) {
    MSG tab = KeyDown(memo_, VK_TAB);
    // True means the form took the key, so Tab never reaches the text area. False lets letters and
    // Enter go on to it.
    EXPECT_TRUE(form_.PreviewMessage(tab));
    MSG letter = KeyDown(memo_, 'A');
    EXPECT_FALSE(form_.PreviewMessage(letter));
    MSG enter = KeyDown(memo_, VK_RETURN);
    EXPECT_FALSE(form_.PreviewMessage(enter));
    EXPECT_TRUE(IsWindow(form_.Handle()));
}

TEST_F(EditorWindow, EscClosesTheWindowAheadOfTheTextArea) {
    MSG escape = KeyDown(memo_, VK_ESCAPE);
    // The key is not consumed; the window is gone all the same.
    EXPECT_FALSE(form_.PreviewMessage(escape));
    // The handle reads null once the window is destroyed, and the text area, its child, is
    // destroyed with it.
    EXPECT_EQ(form_.Handle(), nullptr);
    EXPECT_FALSE(IsWindow(memo_));
}

// Ctrl+S is the Save key, taken from the text area (before a Load it does nothing, as Save is
// disabled); with Shift or Alt held it is a key like any other.
TEST_F(EditorWindow, CtrlSIsACommandKeyWithoutShiftOrAlt) {
    struct Case {
        std::vector<int> held;
        bool command;
    };
    for (const Case& c : {Case{{VK_CONTROL}, true}, Case{{VK_CONTROL, VK_SHIFT}, false},
                          Case{{VK_CONTROL, VK_MENU}, false}, Case{{}, false}}) {
        // The high bit 0x80 marks a key as down in the thread's keyboard state; every other key
        // stays up.
        BYTE keys[256] = {};
        for (const int key : c.held) {
            keys[key] = 0x80;
        }
        SetKeyboardState(keys);
        MSG save = KeyDown(memo_, 'S');
        // Streaming the count of held keys tells which case failed.
        EXPECT_EQ(form_.PreviewMessage(save), c.command) << c.held.size();
    }
    // Releases every key so no later test sees Ctrl still held.
    BYTE released[256] = {};
    SetKeyboardState(released);
    // The taken Ctrl+S changed nothing visible: Save is still disabled and the window still open.
    EXPECT_FALSE(IsWindowEnabled(save_));
    EXPECT_NE(form_.Handle(), nullptr);
}

// What a screen reader gets from the buttons, asked the way it asks: push buttons named by their
// captions, Save unavailable until it is enabled, neither a stop of the keyboard, pressed by a
// click.
TEST_F(EditorWindow, ScreenReadersSeePushButtonsWithTheirCaptionsAndState) {
    // oleacc's objects need COM on this thread. An ASSERT inside the lambda leaves only the
    // lambda, so the test goes on to the next check.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    const auto check = [](HWND button, const std::wstring& caption, bool enabled) {
        IAccessible* object = nullptr;
        ASSERT_EQ(
            AccessibleObjectFromWindow(button, static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
            S_OK);
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        VARIANT role{};
        EXPECT_EQ(object->get_accRole(self, &role), S_OK);
        EXPECT_EQ(role.vt, VT_I4);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
        BSTR name = nullptr;
        EXPECT_EQ(object->get_accName(self, &name), S_OK);
        EXPECT_EQ(std::wstring(name != nullptr ? name : L""), caption);
        SysFreeString(name);
        VARIANT state{};
        EXPECT_EQ(object->get_accState(self, &state), S_OK);
        EXPECT_EQ((state.lVal & STATE_SYSTEM_UNAVAILABLE) != 0, !enabled);
        // Not a keyboard stop: the buttons never take focus by Tab.
        EXPECT_EQ(state.lVal & STATE_SYSTEM_FOCUSABLE, 0);
        BSTR action = nullptr;
        EXPECT_EQ(object->get_accDefaultAction(self, &action), S_OK);
        EXPECT_EQ(std::wstring(action != nullptr ? action : L""), L"Press");
        SysFreeString(action);
        object->Release();
    };
    check(load_, L"Load", true);
    check(save_, L"Save", false);
    EnableWindow(save_, TRUE);
    check(save_, L"Save", true);
    CoUninitialize();
}

TEST_F(EditorWindow, KeysOfOtherWindowsAreNotPreviewed) {
    // A top-level window with no parent, outside the form, so its Esc must neither be taken nor
    // close the form.
    HWND other = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    MSG escape = KeyDown(other, VK_ESCAPE);
    EXPECT_FALSE(form_.PreviewMessage(escape));
    EXPECT_TRUE(IsWindow(form_.Handle()));
    DestroyWindow(other);
}

}  // namespace
