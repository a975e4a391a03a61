#include "look/glass_button_states.h"

namespace look {

// The Hovered look comes only with a movement of the pointer: after a click the button stays
// Normal until the pointer moves again. A button held and dragged off shows Normal until the
// pointer comes back over it.
ButtonState NextButtonState(PointerChange change, Pointer pointer) {
    switch (change) {
        case PointerChange::Moved:
            if (!pointer.over) {
                return ButtonState::Normal;
            }
            return pointer.left_held ? ButtonState::Pressed : ButtonState::Hovered;
        case PointerChange::LeftPressed:
            return ButtonState::Pressed;
        case PointerChange::Entered:
        case PointerChange::LeftReleased:
        case PointerChange::Left:
            return ButtonState::Normal;
    }
    return ButtonState::Normal;
}

}  // namespace look
