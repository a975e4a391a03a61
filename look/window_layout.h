#pragma once

// The editor window's layout in pixels at 96 dots per inch; each front end scales it to its
// screen. The bar spans the window's width at the top, the two buttons sit side by side at its
// left, and the text area takes the rest below it.
namespace look::layout {

inline constexpr int kClientWidth = 648;
inline constexpr int kClientHeight = 337;
inline constexpr int kBarHeight = 27;
inline constexpr int kLoadWidth = 57;
inline constexpr int kSaveWidth = 59;
// The style's border around the text area: two lines of this width.
inline constexpr int kTextAreaBorderLine = 1;
inline constexpr int kScrollBarWidth = 17;

// The message boxes' push button.
inline constexpr int kBoxButtonWidth = 75;
inline constexpr int kBoxButtonHeight = 25;

}  // namespace look::layout
