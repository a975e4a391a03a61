// The program's own boxes, shown in this process under Wine: every text whole in its control, in
// any language's lengths and letters, and the question's keys.
#include <windows.h>
// After windows.h, which they need.
#include <ole2.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/win32/message_box.h"
#include "frontend/win32/style_registry.h"
#include "platform/win32/wide_text.h"
#include "support/english.h"
#include "win32/box_probe.h"

namespace {

using win32test::ButtonsOf;
using win32test::CutTexts;
using win32test::NextBox;
using win32test::PostKey;
using win32test::TextOf;

struct Texts {
    const char* language;
    std::string message;
    std::string yes;
    std::string no;
    std::string ok;
};

// Lengths and letters of the languages the boxes must hold: a word far longer than the English,
// sentences that wrap, lines broken by "\r\n", Cyrillic, Japanese, Chinese and Korean.
const std::vector<Texts>& Languages() {
    static const std::vector<Texts> languages{
        {"English", "File saved.", "&Yes", "&No", "OK"},
        {"long",
         "[Ŀōńğ "
         "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~"
         "~~~~~~~~~]",
         "[&Ĵà ~~]", "[&Ńēįń ~~]", "[ŌĶ, ƀēšţàţįğţ ~~~~~~~~~~~~~~~~~]"},
        {"long question",
         "[Ŀįŉē 8 ŵōũľđ ńōţ ćōmē ƀàćķ ƒŕōm ţĥē ƒįľē àš įţ įš šĥōŵŉ: ţĥē ćĥàŕàćţēŕš ƀēľōŵ àŕē "
         "ńōţ įń ţĥē ćōđē ƥàğē ōƒ ţĥē ƒįľē.\r\n\r\n    U+0442 ţ\r\n\r\nŃōţĥįńğ ŵàš šàvēđ. ~~~~]",
         "[&Ĵà, ũƀēŕšćĥŕēįƀēń ~~~~~~~~]", "[&Ńēįń, ńįćĥţš šƥēįćĥēŕń ~~~~~~~]",
         "[ŌĶ, ƀēšţàţįğţ ~~~]"},
        {"ru",
         "Файл на диске изменился после загрузки. Перезаписать его текстом, показанным в "
         "редакторе?",
         "&Да", "&Нет", "ОК"},
        {"ja", "ファイルを読み込んだ後にディスク上のファイルが変更されました。上書きしますか?",
         "はい(&Y)", "いいえ(&N)", "OK"},
        {"zh_CN", "文件在载入后已被更改。要覆盖它吗?", "是(&Y)", "否(&N)", "确定"},
        {"ko", "불러온 뒤 디스크의 파일이 바뀌었습니다. 덮어쓸까요?", "예(&Y)", "아니요(&N)",
         "확인"},
    };
    return languages;
}

class Boxes : public testing::TestWithParam<bool> {
protected:
    const look::Palette* Palette() {
        if (!GetParam()) {
            return nullptr;
        }
        palette_ = win32ui::TrySetStyle(test_support::kEnglish, "Cobalt XEMedia");
        return palette_ ? &*palette_ : nullptr;
    }

    std::optional<look::Palette> palette_;
};

TEST_P(Boxes, EveryTextFitsItsControlInEveryLanguage) {
    const look::Palette* palette = Palette();
    for (const Texts& texts : Languages()) {
        SCOPED_TRACE(texts.language);
        std::vector<std::string> cut{"never shown"};
        std::size_t buttons = 0;
        const auto examine = [&](HWND box) {
            cut = CutTexts(box);
            buttons = ButtonsOf(box).size();
            PostKey(box, WM_KEYDOWN, VK_ESCAPE);
        };
        const std::wstring message = platform::win32::Wide(texts.message);
        {
            NextBox next(examine);
            win32ui::ShowMessageBox(nullptr, message, platform::win32::Wide(texts.ok), palette);
        }
        EXPECT_EQ(cut, std::vector<std::string>{}) << "message box";
        EXPECT_EQ(buttons, 1U);
        cut = {"never shown"};
        {
            NextBox next(examine);
            win32ui::AskYesNo(nullptr, message,
                              {platform::win32::Wide(texts.yes), platform::win32::Wide(texts.no)},
                              palette);
        }
        EXPECT_EQ(buttons, 2U);
        EXPECT_EQ(cut, std::vector<std::string>{}) << "question";
    }
}

// Each answer with the keys that give it: No by default, Yes by its access key with or without
// Alt, or by Tab to it and Enter.
TEST_P(Boxes, QuestionAnswersByKeys) {
    const look::Palette* palette = Palette();
    struct Case {
        const char* keys;
        std::vector<std::pair<UINT, WPARAM>> presses;
        bool yes;
    };
    for (const Case& c : {
             Case{"Enter", {{WM_KEYDOWN, VK_RETURN}}, false},
             Case{"Esc", {{WM_KEYDOWN, VK_ESCAPE}}, false},
             Case{"n", {{WM_CHAR, 'n'}}, false},
             Case{"y", {{WM_CHAR, 'y'}}, true},
             Case{"Alt+Y", {{WM_SYSCHAR, 'y'}}, true},
             Case{"Tab Enter", {{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_RETURN}}, true},
             Case{"Tab Tab Enter",
                  {{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_RETURN}},
                  false},
         }) {
        SCOPED_TRACE(c.keys);
        std::wstring focused_first;
        std::vector<std::pair<UINT, WPARAM>> presses = c.presses;
        // Each key once the box has dealt with the one before, as a typist's would be.
        static std::function<void(HWND)> press_next;
        press_next = [&](HWND box) {
            if (presses.empty()) {
                return;
            }
            const auto [message, key] = presses.front();
            presses.erase(presses.begin());
            PostKey(box, message, key);
            SetTimer(box, 1, 20, [](HWND timed, UINT, UINT_PTR, DWORD) {
                KillTimer(timed, 1);
                press_next(timed);
            });
        };
        NextBox next([&](HWND box) {
            focused_first = TextOf(GetFocus());
            press_next(box);
        });
        const bool answer = win32ui::AskYesNo(nullptr, L"Overwrite?", {L"&Yes", L"&No"}, palette);
        EXPECT_EQ(answer, c.yes);
        EXPECT_EQ(focused_first, L"&No");
    }
}

// What a screen reader in this process learns of the question's buttons: their captions without
// the access keys' marks. (Their role is the system's button class's; Wine's oleacc calls it a
// client area where Windows says push button.)
TEST_P(Boxes, ScreenReadersSeeTheQuestionsButtonsByName) {
    const look::Palette* palette = Palette();
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    std::vector<std::wstring> names;
    NextBox next([&](HWND box) {
        for (HWND button : ButtonsOf(box)) {
            IAccessible* object = nullptr;
            if (AccessibleObjectFromWindow(button, static_cast<DWORD>(OBJID_CLIENT),
                                           __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&object)) != S_OK) {
                continue;
            }
            VARIANT self{};
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            BSTR name = nullptr;
            object->get_accName(self, &name);
            names.emplace_back(name != nullptr ? name : L"");
            SysFreeString(name);
            object->Release();
        }
        PostKey(box, WM_KEYDOWN, VK_ESCAPE);
    });
    win32ui::AskYesNo(nullptr, L"Overwrite?", {L"&Да", L"&Нет"}, palette);
    CoUninitialize();
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Да", L"Нет"}));
}

INSTANTIATE_TEST_SUITE_P(StyleAndPlatformLook, Boxes, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& look) {
                             return look.param ? "Style" : "PlatformLook";
                         });

}  // namespace
