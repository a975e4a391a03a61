#include "look/palette.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace {

using look::FromHex;
using look::Palette;

TEST(Palette, ReadsEachColourUnderItsPartsName) {
    const auto palette = Palette::Read(R"({ "name": "Dark",
        "window": "#010101",
        "textArea": { "background": "#04070E", "borderOuter": "#183153" },
        "scrollBar": { "thumbHovered": { "rightBottom": "#004B92" } },
        "unknown": { "deeper": "#FFFFFF" }, "empty": {} })");
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->name, "Dark");
    EXPECT_EQ(palette->window, FromHex(0x010101));
    EXPECT_EQ(palette->text_area.background, FromHex(0x04070E));
    EXPECT_EQ(palette->text_area.border_outer, FromHex(0x183153));
    EXPECT_EQ(palette->scroll_bar.thumb_hovered.right.bottom, FromHex(0x004B92));
}

TEST(Palette, MissingOrMalformedColoursReadAsBlack) {
    const auto palette = Palette::Read(
        R"({"window": "#123", "text": "blue", "textArea": {"text": "#-12345",
            "background": "#1234567", "borderOuter": {"deeper": "#FFFFFF"}}})");
    ASSERT_TRUE(palette);
    for (const look::Rgb colour :
         {palette->window, palette->text, palette->text_area.text, palette->text_area.background,
          palette->text_area.border_outer, palette->title_bar.text}) {
        EXPECT_EQ(colour, FromHex(0));
    }
    EXPECT_EQ(palette->name, "");
}

TEST(Palette, RefusesTextThatIsNoPalette) {
    for (const char* text : {"", "[]", "{", R"({"a": 1})", R"({"a": "#000000",})",
                             R"({"a": "#000000"} x)", R"({"a" "#000000"})", R"({"a\n": "x"})"}) {
        EXPECT_FALSE(Palette::Read(text)) << text;
    }
}

// The file both front ends read from their resources.
TEST(Palette, TheProgramsStyleHoldsItsColours) {
    std::ifstream file(SYSEDITOR_STYLE_FILE, std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(file), {}};
    const auto palette = Palette::Read(json);
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->name, "Cobalt XEMedia");
    const std::pair<look::Rgb, std::uint32_t> colours[] = {
        {palette->window, 0x010101},
        {palette->title_bar.text, 0x2569CF},
        {palette->title_bar.text_inactive, 0x184587},
        {palette->text_area.background, 0x04070E},
        {palette->text_area.text, 0xFFFFFF},
        {palette->text_area.border_outer, 0x183153},
        {palette->text_area.border_inner, 0x04060C},
        {palette->scroll_bar.track, 0x020408},
        {palette->scroll_bar.arrow, 0x4C6D8F},
        {palette->scroll_bar.thumb.outline, 0x254871},
        {palette->scroll_bar.thumb.left.top, 0x3E5B7F},
        {palette->scroll_bar.thumb.right.bottom, 0x003268},
        {palette->scroll_bar.thumb_hovered.outline, 0x234B81},
        {palette->scroll_bar.thumb_hovered.left.bottom, 0x3D6FA2},
        {palette->push_button.border_outer, 0x101927},
        {palette->push_button.border_inner, 0x060A10},
        {palette->push_button.normal.upper.top, 0x465366},
        {palette->push_button.normal.lower.bottom, 0x2C506C},
        {palette->push_button.hovered.upper.bottom, 0x22426F},
        {palette->push_button.hovered.lower.bottom, 0x2A79B0},
        {palette->push_button.caption, 0xC0C0C0},
        {palette->push_button.caption_active, 0xFFFFFF},
        {palette->push_button.caption_disabled, 0x414141},
    };
    for (const auto& [colour, expected] : colours) {
        EXPECT_EQ(colour, FromHex(expected)) << std::hex << expected;
    }
}

}  // namespace
