/*
 * Tests NextButtonState, which gives a glass button's look from one pointer change and the
 * pointer's current state, that is, whether it is over the button and whether the left button is
 * held.
 */
#include "look/glass_button_states.h"

#include <gtest/gtest.h>

namespace {

using look::ButtonState;
using look::PointerChange;

// One step: the change, the pointer as {over the button, left button held}, and the look expected.
struct Step {
    const char* what;
    PointerChange change;
    look::Pointer pointer;
    ButtonState state;
};

TEST(GlassButtonStates, EachChangeOfThePointerLeavesItsLook) {
    // NextButtonState is given no earlier state, so each step depends only on its own change and
    // pointer. Entering still looks Normal, and only a later move within shows Hovered. A release
    // looks Normal even over the button.
    const Step steps[] = {
        {"the pointer enters", PointerChange::Entered, {true, false}, ButtonState::Normal},
        {"it moves within", PointerChange::Moved, {true, false}, ButtonState::Hovered},
        {"the left button goes down",
         PointerChange::LeftPressed,
         {true, true},
         ButtonState::Pressed},
        {"it moves within, held", PointerChange::Moved, {true, true}, ButtonState::Pressed},
        {"held, it is dragged off", PointerChange::Moved, {false, true}, ButtonState::Normal},
        {"held, it comes back", PointerChange::Moved, {true, true}, ButtonState::Pressed},
        {"released over the button",
         PointerChange::LeftReleased,
         {true, false},
         ButtonState::Normal},
        {"released off the button",
         PointerChange::LeftReleased,
         {false, false},
         ButtonState::Normal},
        {"the pointer leaves", PointerChange::Left, {false, false}, ButtonState::Normal},
        {"the pointer leaves, held", PointerChange::Left, {false, true}, ButtonState::Normal},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(look::NextButtonState(step.change, step.pointer), step.state) << step.what;
    }
}

}  // namespace
