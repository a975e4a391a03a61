#include "look/palette.h"

#include <charconv>
#include <map>

namespace look {
namespace {

// A reader for the little JSON the palette uses: objects and strings, nothing else.
class PaletteParser {
public:
    PaletteParser(std::string_view text, std::map<std::string, std::string, std::less<>>& values)
        : text_(text), values_(values) {}

    bool ParseDocument() {
        if (!ParseObject("")) {
            return false;
        }
        SkipBlanks();
        return at_ == text_.size();
    }

private:
    void SkipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\r' || text_[at_] == '\n')) {
            ++at_;
        }
    }

    bool Take(char c) {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool Peek(char c) {
        SkipBlanks();
        return at_ < text_.size() && text_[at_] == c;
    }

    // Colours and names need no escapes; a string holding one is refused.
    std::optional<std::string> ParseString() {
        if (!Take('"')) {
            return std::nullopt;
        }
        const std::size_t end = text_.find_first_of("\"\\", at_);
        if (end == std::string_view::npos || text_[end] != '"') {
            return std::nullopt;
        }
        std::string value(text_.substr(at_, end - at_));
        at_ = end + 1;
        return value;
    }

    bool ParseObject(const std::string& prefix) {
        if (!Take('{')) {
            return false;
        }
        if (Take('}')) {
            return true;
        }
        do {
            const std::optional<std::string> key = ParseString();
            if (!key || !Take(':')) {
                return false;
            }
            const std::string path = prefix + *key;
            if (Peek('{')) {
                if (!ParseObject(path + '/')) {
                    return false;
                }
            } else {
                std::optional<std::string> value = ParseString();
                if (!value) {
                    return false;
                }
                values_[path] = std::move(*value);
            }
        } while (Take(','));
        return Take('}');
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::map<std::string, std::string, std::less<>>& values_;
};

// Where each colour stands in the style's resource.
struct NamedColour {
    std::string_view path;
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
Rgb ColourAt(const std::map<std::string, std::string, std::less<>>& values, std::string_view path) {
    const auto found = values.find(path);
    if (found == values.end() || found->second.size() != 7 || found->second[0] != '#') {
        return FromHex(0);
    }
    const std::string& text = found->second;
    std::uint32_t rrggbb = 0;
    const auto [end, error] =
        std::from_chars(text.data() + 1, text.data() + text.size(), rrggbb, 16);
    if (error != std::errc() || end != text.data() + text.size()) {
        return FromHex(0);
    }
    return FromHex(rrggbb);
}

}  // namespace

std::optional<Palette> Palette::Read(std::string_view json) {
    std::map<std::string, std::string, std::less<>> values;
    if (!PaletteParser(json, values).ParseDocument()) {
        return std::nullopt;
    }
    Palette palette{};
    if (const auto name = values.find("name"); name != values.end()) {
        palette.name = name->second;
    }
    for (const NamedColour& colour : kNamedColours) {
        colour.in(palette) = ColourAt(values, colour.path);
    }
    return palette;
}

}  // namespace look
