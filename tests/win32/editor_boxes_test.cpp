// Every box the editor shows, in the language of the environment the test runs in, shown by the
// window's own code in this process: each text whole in its control. The test command runs it in
// the pseudo-language, whose texts are a third longer than the English and accented.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "editor/messages.h"
#include "editor/window_caption.h"
#include "frontend/win32/message_box.h"
#include "frontend/win32/style_registry.h"
#include "frontend/win32/sysEditor.h"
#include "look/glass_paint.h"
#include "platform/code_page.h"
#include "platform/user_languages.h"
#include "platform/win32/wide_text.h"
#include "running_client/running_client.h"
#include "translations/built_in_catalogues.h"
#include "win32/box_probe.h"

namespace {

namespace messages = editor::messages;

class EditorBoxes : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(palette_.has_value());
        // Where the test command asks for the pseudo-language, the boxes are shown in it.
        const char* language = std::getenv("LANGUAGE");
        if (language != nullptr && std::string_view(language) == "qps") {
            ASSERT_EQ(catalogue_.Language(), "qps");
        }
    }

    // Shows the box that `show` opens and expects each of its texts whole.
    void ExpectWhole(const std::string& what, const std::function<void()>& show) {
        std::vector<std::string> cut{"never shown"};
        {
            win32test::NextBox next([&](HWND box) {
                cut = win32test::CutTexts(box);
                win32test::PostKey(box, WM_KEYDOWN, VK_ESCAPE);
            });
            show();
        }
        EXPECT_EQ(cut, std::vector<std::string>{}) << what;
    }

    void ExpectMessageWhole(const std::string& text) {
        ExpectWhole(text, [&] {
            win32ui::ShowMessageBox(nullptr, platform::win32::Wide(text),
                                    platform::win32::Wide(messages::OkButton(catalogue_)),
                                    &*palette_);
        });
    }

    void ExpectQuestionWhole(const std::string& text) {
        ExpectWhole(text, [&] {
            win32ui::AskYesNo(nullptr, platform::win32::Wide(text),
                              {platform::win32::Wide(messages::YesButton(catalogue_)),
                               platform::win32::Wide(messages::NoButton(catalogue_))},
                              &*palette_);
        });
    }

    const translations::Catalogue catalogue_ =
        translations::BuiltInCatalogue(platform::UserLanguages());
    const std::optional<look::Palette> palette_ =
        win32ui::TrySetStyle(catalogue_, "Cobalt XEMedia");
    const std::string path_ = "C:\\Games\\Kelvra\\system.cfg";
};

TEST_F(EditorBoxes, MessagesFit) {
    const config::UnstorableLine line{8,
                                      {{u"\u0442", config::StorageFault::BecomesLineBreak},
                                       {u"\u20ac", config::StorageFault::NotInCodePage}}};
    for (const std::string& text : {
             std::string(catalogue_.Translate(messages::kReadFailed)),
             std::string(catalogue_.Translate(messages::kSaved)),
             std::string(catalogue_.Translate(messages::kEditFailed)),
             std::string(catalogue_.Translate(messages::kSeveralFilesHanded)),
             std::string(catalogue_.Translate(running_client::kClientRunningWarning)),
             messages::NotAFileText(catalogue_, "C:\\Games"),
             messages::CutTextNotice(catalogue_, 4),
             messages::UnstorableLineText(catalogue_, line, *platform::CodePageOfNumber(1251)),
         }) {
        ExpectMessageWhole(text);
    }
}

TEST_F(EditorBoxes, QuestionsFit) {
    const std::vector<config::TwinReplacement> twins{{u"\uff5e", u"\u301c"}};
    for (const std::string& text : {
             messages::ChangedSinceLoadQuestion(catalogue_, path_),
             messages::SaveCutTextQuestion(catalogue_, 4),
             messages::ReplaceTwinsQuestion(catalogue_, twins, *platform::CodePageOfNumber(932)),
         }) {
        ExpectQuestionWhole(text);
    }
}

TEST_F(EditorBoxes, StyleNotFoundFits) {
    ExpectWhole("the style's box", [&] { win32ui::ShowStyleNotFound(catalogue_, "Nowhere"); });
}

// The bar's buttons keep their caption, with the look's insets either side, inside their width,
// and Save starts where Load ends: in every language the program has, whose captions are longer
// than the pseudo-language's.
TEST_F(EditorBoxes, BarCaptionsFitInEveryLanguage) {
    for (const std::string& language : translations::BuiltInLanguages()) {
        SCOPED_TRACE(language);
        const translations::Catalogue catalogue = translations::BuiltInCatalogue({language});
        TSysCfgForm form(catalogue, platform::CodePage::Windows1252(), palette_);
        ASSERT_NE(form.Handle(), nullptr);
        HWND panel = FindWindowExW(form.Handle(), nullptr, L"TrkVistaPanel", nullptr);
        std::vector<RECT> places;
        for (HWND button = FindWindowExW(panel, nullptr, L"TrkGlassButton", nullptr);
             button != nullptr; button = FindWindowExW(panel, button, L"TrkGlassButton", nullptr)) {
            const std::wstring caption = win32test::TextOf(button);
            HDC dc = GetDC(button);
            HGDIOBJ old_font =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
            SIZE needed{};
            GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &needed);
            SelectObject(dc, old_font);
            ReleaseDC(button, dc);
            RECT place{};
            GetWindowRect(button, &place);
            MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&place), 2);
            EXPECT_LE(needed.cx + 2 * look::ButtonLook{}.caption_inset, place.right - place.left)
                << platform::win32::Utf8(caption);
            places.push_back(place);
        }
        ASSERT_EQ(places.size(), 2U);
        EXPECT_EQ(places[0].right, places[1].left);
        // Closing the window asks the message loop to end; this test has none to end.
        DestroyWindow(form.Handle());
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
}

}  // namespace
