/*
 * Reads a style written as JSON into a Palette. Read parses without exceptions and refuses any
 * document that is not a tree of objects ending in strings free of control characters. It then
 * takes an optional name and fills every colour through kNamedColours, where each entry pairs a
 * slash-separated path with a function returning the matching Palette field. ColourAt walks that
 * path and parses #RRGGBB, turning a missing or badly written colour into black rather than
 * failing the read.
 */
#include "look/palette.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

namespace look {
namespace {

// Where each colour stands in the style's resource.
struct NamedColour {
    std::string_view path;
    // Returns a reference into the given palette, so that one loop in Read can assign every field.
    // The lambdas capture nothing, which lets them convert to plain function pointers in a
    // constexpr table.
    Rgb& (*in)(Palette&);
};

constexpr NamedColour kNamedColours[] = {
    {"window", [](Palette& p) -> Rgb& { return p.window; }},
    {"text", [](Palette& p) -> Rgb& { return p.text; }},
    {"titleBar/border", [](Palette& p) -> Rgb& { return p.title_bar.border; }},
    {"titleBar/background", [](Palette& p) -> Rgb& { return p.title_bar.background; }},
    {"titleBar/text", [](Palette& p) -> Rgb& { return p.title_bar.text; }},
    {"titleBar/textInactive", [](Palette& p) -> Rgb& { return p.title_bar.text_inactive; }},
    {"textArea/background", [](Palette& p) -> Rgb& { return p.text_area.background; }},
    {"textArea/text", [](Palette& p) -> Rgb& { return p.text_area.text; }},
    {"textArea/borderOuter", [](Palette& p) -> Rgb& { return p.text_area.border_outer; }},
    {"textArea/borderInner", [](Palette& p) -> Rgb& { return p.text_area.border_inner; }},
    {"scrollBar/track", [](Palette& p) -> Rgb& { return p.scroll_bar.track; }},
    {"scrollBar/arrow", [](Palette& p) -> Rgb& { return p.scroll_bar.arrow; }},
    {"scrollBar/thumb/outline", [](Palette& p) -> Rgb& { return p.scroll_bar.thumb.outline; }},
    {"scrollBar/thumb/leftTop", [](Palette& p) -> Rgb& { return p.scroll_bar.thumb.left.top; }},
    {"scrollBar/thumb/leftBottom",
     [](Palette& p) -> Rgb& { return p.scroll_bar.thumb.left.bottom; }},
    {"scrollBar/thumb/rightTop", [](Palette& p) -> Rgb& { return p.scroll_bar.thumb.right.top; }},
    {"scrollBar/thumb/rightBottom",
     [](Palette& p) -> Rgb& { return p.scroll_bar.thumb.right.bottom; }},
    {"scrollBar/thumbHovered/outline",
     [](Palette& p) -> Rgb& { return p.scroll_bar.thumb_hovered.outline; }},
    {"scrollBar/thumbHovered/leftTop",
     [](Palette& p) -> Rgb& { return p.scroll_bar.thumb_hovered.left.top; }},
    {"scrollBar/thumbHovered/leftBottom",
     [](Palette& p) -> Rgb& { return p.scroll_bar.thumb_hovered.left.bottom; }},
    {"scrollBar/thumbHovered/rightTop",
     [](Palette& p) -> Rgb& { return p.scroll_bar.thumb_hovered.right.top; }},
    {"scrollBar/thumbHovered/rightBottom",
     [](Palette& p) -> Rgb& { return p.scroll_bar.thumb_hovered.right.bottom; }},
    {"pushButton/borderOuter", [](Palette& p) -> Rgb& { return p.push_button.border_outer; }},
    {"pushButton/borderInner", [](Palette& p) -> Rgb& { return p.push_button.border_inner; }},
    {"pushButton/normal/upperTop",
     [](Palette& p) -> Rgb& { return p.push_button.normal.upper.top; }},
    {"pushButton/normal/upperBottom",
     [](Palette& p) -> Rgb& { return p.push_button.normal.upper.bottom; }},
    {"pushButton/normal/lowerTop",
     [](Palette& p) -> Rgb& { return p.push_button.normal.lower.top; }},
    {"pushButton/normal/lowerBottom",
     [](Palette& p) -> Rgb& { return p.push_button.normal.lower.bottom; }},
    {"pushButton/hovered/upperTop",
     [](Palette& p) -> Rgb& { return p.push_button.hovered.upper.top; }},
    {"pushButton/hovered/upperBottom",
     [](Palette& p) -> Rgb& { return p.push_button.hovered.upper.bottom; }},
    {"pushButton/hovered/lowerTop",
     [](Palette& p) -> Rgb& { return p.push_button.hovered.lower.top; }},
    {"pushButton/hovered/lowerBottom",
     [](Palette& p) -> Rgb& { return p.push_button.hovered.lower.bottom; }},
    {"pushButton/caption", [](Palette& p) -> Rgb& { return p.push_button.caption; }},
    {"pushButton/captionActive", [](Palette& p) -> Rgb& { return p.push_button.caption_active; }},
    {"pushButton/captionDisabled",
     [](Palette& p) -> Rgb& { return p.push_button.caption_disabled; }},
};

// Black for a colour that is missing or not written #RRGGBB.
Rgb ColourAt(const nlohmann::json& style, std::string_view path) {
    const nlohmann::json* value = &style;
    // Each pass takes the name up to the next slash and steps into that member. Stepping from a
    // non-object, or to a missing member, makes value null and ends the loop;
    // "scrollBar/thumb/outline" looks up scrollBar, then thumb, then outline.
    for (std::string_view rest = path; value != nullptr;) {
        const std::size_t slash = rest.find('/');
        const auto member = value->find(rest.substr(0, slash));
        value = value->is_object() && member != value->end() ? &*member : nullptr;
        // The last segment has no slash, so substr(0, npos) took the whole remainder and the walk
        // is done.
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    if (value == nullptr || !value->is_string()) {
        return FromHex(0);
    }
    const std::string& text = value->get_ref<const std::string&>();
    std::uint32_t rrggbb = 0;
    // The text must be '#' plus six characters, and from_chars must then consume all six;
    // "#12G456" stops at G and is refused.
    if (text.size() != 7 || text[0] != '#') {
        return FromHex(0);
    }
    const auto [end, error] =
        std::from_chars(text.data() + 1, text.data() + text.size(), rrggbb, 16);
    if (error != std::errc() || end != text.data() + text.size()) {
        return FromHex(0);
    }
    return FromHex(rrggbb);
}

// A style holds names and colours, in objects: nothing else, and no character that needs an escape
// to be written.
bool IsPlainText(std::string_view text) {
    // Any byte below 0x20 is a control character; every byte of a multibyte UTF-8 character is
    // 0x80 or above, so those pass.
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// A number, boolean, array or null anywhere in the tree makes the whole style refused.
bool HoldsOnlyObjectsAndStrings(const nlohmann::json& value) {
    if (value.is_string()) {
        return IsPlainText(value.get_ref<const std::string&>());
    }
    if (!value.is_object()) {
        return false;
    }
    for (const auto& [key, member] : value.items()) {
        if (!IsPlainText(key) || !HoldsOnlyObjectsAndStrings(member)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<Palette> Palette::Read(std::string_view json) {
    // With false as the third argument, parse returns a discarded value instead of throwing on bad
    // JSON; that value is not an object, so the check below refuses it.
    const nlohmann::json style = nlohmann::json::parse(json, nullptr, false);
    if (!style.is_object() || !HoldsOnlyObjectsAndStrings(style)) {
        return std::nullopt;
    }
    Palette palette{};
    // A missing or non-string name leaves palette.name as Palette{} made it.
    if (const auto name = style.find("name"); name != style.end() && name->is_string()) {
        palette.name = name->get<std::string>();
    }
    // Every entry is assigned, so a colour absent from the style becomes black, not whatever
    // Palette{} held.
    for (const NamedColour& colour : kNamedColours) {
        colour.in(palette) = ColourAt(style, colour.path);
    }
    return palette;
}

}  // namespace look
