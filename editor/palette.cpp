/*
 * Reads a palette's JSON into a flat map from slash-joined key paths to string values, then looks
 * colours up in that map. PaletteParser walks the text once with a single cursor and recurses into
 * nested objects, passing the path so far as a prefix. A repeated key overwrites the earlier
 * value. Colour converts the stored text from hex only when it is exactly seven characters
 * starting with '#'.
 */
#include "editor/palette.h"

#include <charconv>

namespace editor {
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
        // Anything but blanks after the outer object makes the whole text invalid.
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
        // The scan stops at the first quote or backslash. A backslash found first means an escape,
        // so the string is refused rather than cut short at an escaped quote.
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
            // A value starting with '{' is a nested object, so {"textArea": {"background":
            // "#04070E"}} stores "textArea/background". Any other value must be a string.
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
        // A comma just before '}' fails, because the loop then expects another key.
        return Take('}');
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::map<std::string, std::string, std::less<>>& values_;
};

}  // namespace

std::optional<Palette> Palette::Read(std::string_view json) {
    Palette palette;
    if (!PaletteParser(json, palette.values_).ParseDocument()) {
        return std::nullopt;
    }
    return palette;
}

std::string Palette::Name() const {
    const auto found = values_.find("name");
    return found == values_.end() ? std::string() : found->second;
}

glass::Rgb Palette::Colour(std::string_view path) const {
    const auto found = values_.find(path);
    // A wrong length or a missing leading '#' gives black, the same as a missing key.
    if (found == values_.end() || found->second.size() != 7 || found->second[0] != '#') {
        return glass::FromHex(0);
    }
    const std::string& text = found->second;
    std::uint32_t rrggbb = 0;
    const auto [end, error] =
        std::from_chars(text.data() + 1, text.data() + text.size(), rrggbb, 16);
    // All six characters must be hex digits: in "#12G456" the reading stops at G, so the end falls
    // short and black is returned.
    if (error != std::errc() || end != text.data() + text.size()) {
        return glass::FromHex(0);
    }
    return glass::FromHex(rrggbb);
}

}  // namespace editor
