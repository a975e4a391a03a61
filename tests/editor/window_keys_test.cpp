/*
 * Checks editor::ActionForKey, which turns a key, the modifiers held and whether the text area has
 * the focus into one KeyAction, against a table of cases run as a parameterised suite. Each
 * KeyCase is one expectation, and its name serves both as the generated test's suffix and as the
 * printed parameter.
 */
#include "editor/window_keys.h"

#include <gtest/gtest.h>

namespace {

using editor::KeyAction;
using editor::KeyModifiers;
using editor::WindowKey;

// One row of the table. The name becomes part of a test name, so it must stay a plain identifier
// with no spaces or punctuation.
struct KeyCase {
    const char* name;
    WindowKey key;
    KeyModifiers held;
    bool in_text_area;
    KeyAction action;
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// Designated initialisers leave every modifier they don't name false, so kControlShift has alt
// false and kNone has nothing held.
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kControl{.control = true};
constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kAlt{.alt = true};
constexpr KeyModifiers kControlShift{.control = true, .shift = true};
constexpr KeyModifiers kControlAlt{.control = true, .alt = true};

class WindowKeys : public testing::TestWithParam<KeyCase> {};

// Esc closes wherever the focus is and whatever is held; Tab and Shift+Tab keep the focus in the
// text area; Ctrl+O and Ctrl+S are the buttons' keys anywhere, with Control alone held.
TEST_P(WindowKeys, EachKeyDoesWhatEveryFrontEndDoes) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(editor::ActionForKey(c.key, c.held, c.in_text_area), c.action);
}

// Rows with an extra modifier, such as Ctrl+Shift+S or Ctrl+Alt+O, show that Load and Save need
// exactly Control. Tab with Control or Alt held, or with the focus outside the text area, gives
// None.
INSTANTIATE_TEST_SUITE_P(
    Window, WindowKeys,
    testing::Values(
        KeyCase{"Esc", WindowKey::Escape, kNone, true, KeyAction::Close},
        KeyCase{"ShiftEsc", WindowKey::Escape, kShift, true, KeyAction::Close},
        KeyCase{"CtrlEscOutsideTheText", WindowKey::Escape, kControl, false, KeyAction::Close},
        KeyCase{"Tab", WindowKey::Tab, kNone, true, KeyAction::KeepFocus},
        KeyCase{"ShiftTab", WindowKey::Tab, kShift, true, KeyAction::KeepFocus},
        KeyCase{"CtrlTab", WindowKey::Tab, kControl, true, KeyAction::None},
        KeyCase{"AltTab", WindowKey::Tab, kAlt, true, KeyAction::None},
        KeyCase{"TabOutsideTheText", WindowKey::Tab, kNone, false, KeyAction::None},
        KeyCase{"CtrlO", WindowKey::LetterO, kControl, true, KeyAction::Load},
        KeyCase{"CtrlOOutsideTheText", WindowKey::LetterO, kControl, false, KeyAction::Load},
        KeyCase{"CtrlS", WindowKey::LetterS, kControl, true, KeyAction::Save},
        KeyCase{"CtrlShiftS", WindowKey::LetterS, kControlShift, true, KeyAction::None},
        KeyCase{"CtrlAltS", WindowKey::LetterS, kControlAlt, true, KeyAction::None},
        KeyCase{"CtrlShiftO", WindowKey::LetterO, kControlShift, true, KeyAction::None},
        KeyCase{"CtrlAltO", WindowKey::LetterO, kControlAlt, true, KeyAction::None},
        KeyCase{"O", WindowKey::LetterO, kNone, true, KeyAction::None},
        KeyCase{"ShiftS", WindowKey::LetterS, kShift, true, KeyAction::None},
        KeyCase{"CtrlOther", WindowKey::Other, kControl, true, KeyAction::None},
        KeyCase{"Other", WindowKey::Other, kNone, true, KeyAction::None}),
    [](const testing::TestParamInfo<KeyCase>& param_info) { return param_info.param.name; });

}  // namespace
