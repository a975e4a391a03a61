#pragma once

// The editor window's own keys, the same in every front end: each front end names the key pressed
// in these terms and does what the answer says.
namespace editor {

// The keys the window gives a meaning of its own; any other is Other. A letter is the key that
// the keyboard's layout gives that Latin letter, as the system's own shortcuts find it (Windows'
// virtual keys, Qt's shortcuts), so that the keys work under a Cyrillic layout too.
enum class WindowKey { Escape, Tab, LetterO, LetterS, Other };

struct KeyModifiers {
    bool control = false;
    bool shift = false;
    bool alt = false;
};

enum class KeyAction {
    None,  // the key is the focused control's alone
    // The window closes, whichever control has the focus; the key still goes on to the control.
    Close,
    // The text area takes no tabs and is the only tab stop: the focus moves on to where it is
    // already, and the key types nothing.
    KeepFocus,
    // As good as a click on the button, which a disabled button ignores; the key types nothing
    // and the focus stays where it is.
    Load,
    Save,
};

// The keys of the buttons' commands, each held with Control alone: with Shift or Alt held too they
// are other keys (Control and Alt together is AltGr to some layouts). The Windows editor binds them
// the Windows way, in its resources' accelerator table (resources/syseditor.rc), which says the
// same.
struct CommandKey {
    WindowKey key;
    KeyAction action;
};
inline constexpr CommandKey kCommandKeys[] = {
    {WindowKey::LetterO, KeyAction::Load},
    {WindowKey::LetterS, KeyAction::Save},
};

// What a key pressed in the window does; `in_text_area` when the text area has the focus.
KeyAction ActionForKey(WindowKey key, KeyModifiers modifiers, bool in_text_area);

}  // namespace editor
