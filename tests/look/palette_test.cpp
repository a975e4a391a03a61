/*
 * Tests Palette::Read, which parses JSON text into named colours, with nested objects for each
 * part and "#RRGGBB" strings for each colour. It also reads the program's own style file.
 */
#include "look/palette.h"

#include <gtest/gtest.h>

#include "editor/messages.h"
#include "support/style_file.h"

namespace {

using look::FromHex;
using look::Palette;

TEST(Palette, ReadsEachColourUnderItsPartsName) {
    // camelCase keys map to snake_case members at the same depth, so textArea.borderOuter becomes
    // text_area.border_outer. An unknown object and an empty one are skipped, not refused.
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
    // A short form, a colour name, a sign, seven digits and an object in a colour's place each
    // read as black. A missing colour or name reads as black or empty.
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
    // Refused texts: empty text, an array at the top, an unclosed object, a non-string value, a
    // trailing comma, text after the object, a missing colon, and a key holding an escape.
    for (const char* text : {"", "[]", "{", R"({"a": 1})", R"({"a": "#000000",})",
                             R"({"a": "#000000"} x)", R"({"a" "#000000"})", R"({"a\n": "x"})"}) {
        EXPECT_FALSE(Palette::Read(text)) << text;
    }
}

// The file both front ends read from their resources: the style registers only under the name
// the program asks for, and a part whose colour the file misspelt would be painted black.
TEST(Palette, TheProgramsStyleReadsUnderTheNameTheProgramAsksForWithItsPartsColoured) {
    // Since any missing or misspelt colour reads as black, each probed part being non-black shows
    // its key was read.
    const auto palette = test_support::ReadStyleFile();
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->name, editor::messages::kStyleName);
    for (const look::Rgb colour :
         {palette->window, palette->title_bar.text, palette->text_area.background,
          palette->text_area.border_outer, palette->scroll_bar.thumb.outline,
          palette->push_button.border_outer, palette->push_button.normal.upper.top,
          palette->push_button.caption}) {
        EXPECT_NE(colour, FromHex(0));
    }
}

}  // namespace
