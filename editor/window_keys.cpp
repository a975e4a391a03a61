/*
 * Maps a key and its modifiers to the window's action. Escape and Tab are decided before the
 * Control check, so they need no Control.
 */
#include "editor/window_keys.h"

namespace editor {

KeyAction ActionForKey(WindowKey key, KeyModifiers modifiers, bool in_text_area) {
    if (key == WindowKey::Escape) {
        return KeyAction::Close;
    }
    if (key == WindowKey::Tab) {
        return in_text_area && !modifiers.control && !modifiers.alt ? KeyAction::KeepFocus
                                                                    : KeyAction::None;
    }
    // Only Control on its own passes, so Control+Shift+S or AltGr (Control+Alt) gives None.
    if (!modifiers.control || modifiers.shift || modifiers.alt) {
        return KeyAction::None;
    }
    for (const CommandKey& command_key : kCommandKeys) {
        if (command_key.key == key) {
            return command_key.action;
        }
    }
    return KeyAction::None;
}

}  // namespace editor
