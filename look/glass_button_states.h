#pragma once

#include "look/glass_paint.h"

// How the pointer and the left mouse button move a glass button from one look to the next, the
// same under every front end. A disabled button gets no pointer input; it shows Disabled whatever
// state it last had.
namespace look {

enum class PointerChange {
    Entered,
    Moved,
    LeftPressed,   // the left mouse button went down on the button
    LeftReleased,  // wherever the pointer then is
    Left,
};

// Where the pointer is: over the button or not, and whether the left mouse button is held.
struct Pointer {
    bool over = true;
    bool left_held = false;
};

ButtonState NextButtonState(PointerChange change, Pointer pointer);

}  // namespace look
