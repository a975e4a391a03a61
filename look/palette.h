#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "look/pixel_image.h"

namespace look {

// The colours of a window style, each by the name of the part it paints. Black wherever the
// style leaves a colour out.
struct Palette {
    struct TitleBar {
        Rgb border;
        Rgb background;
        Rgb text;
        Rgb text_inactive;
    };
    struct TextArea {
        Rgb background;
        Rgb text;
        Rgb border_outer;
        Rgb border_inner;
    };
    // A dark-blue glass bar in two halves side by side.
    struct Thumb {
        Rgb outline;
        VerticalGradient left;
        VerticalGradient right;
    };
    struct ScrollBar {
        Rgb track;
        Rgb arrow;
        Thumb thumb;
        Thumb thumb_hovered;
    };
    // Two gradients, one over the other.
    struct ButtonFace {
        VerticalGradient upper;
        VerticalGradient lower;
    };
    struct PushButton {
        Rgb border_outer;
        Rgb border_inner;
        ButtonFace normal;
        ButtonFace hovered;
        Rgb caption;
        Rgb caption_active;  // under the mouse, pressed or focused
        Rgb caption_disabled;
    };

    std::string name;
    Rgb window;  // the window background and the message boxes' body
    Rgb text;    // the message boxes' text
    TitleBar title_bar;
    TextArea text_area;
    ScrollBar scroll_bar;
    PushButton push_button;

    // The style as the program's resources hold it: a JSON object whose values are "#RRGGBB"
    // texts or objects of the same kind, e.g. {"textArea": {"background": "#04070E"}}. Nothing
    // when the text is not such an object.
    static std::optional<Palette> Read(std::string_view json);
};

}  // namespace look
