/*
 * Checks Palette::Read on JSON text. Colours are looked up by slash-separated paths through nested
 * objects. Absent or malformed colours compare equal to FromHex(0), and text that is not such an
 * object reads as false. The last test reads the style file named by SYSEDITOR_STYLE_FILE.
 */
#include "editor/palette.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using editor::Palette;
using editor::glass::FromHex;

TEST(Palette, ReadsNestedColoursByPath) {
    const auto palette = Palette::Read(R"({ "name": "Dark",
        "window": "#010101",
        "textArea": { "background": "#04070E", "border": { "outer": "#183153" } },
        "empty": {} })");
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->Name(), "Dark");
    EXPECT_EQ(palette->Colour("window"), FromHex(0x010101));
    EXPECT_EQ(palette->Colour("textArea/background"), FromHex(0x04070E));
    EXPECT_EQ(palette->Colour("textArea/border/outer"), FromHex(0x183153));
}

// The four colour texts fail for different reasons: too few digits, a word, a sign, and seven
// digits. "short/deeper" tries to descend into a string. A palette without "name" gives an empty
// Name.
TEST(Palette, MissingOrMalformedColoursReadAsBlack) {
    const auto palette = Palette::Read(
        R"({"short": "#123", "word": "blue", "sign": "#-12345", "long": "#1234567"})");
    ASSERT_TRUE(palette);
    for (const char* path : {"short", "word", "sign", "long", "nowhere", "short/deeper"}) {
        EXPECT_EQ(palette->Colour(path), FromHex(0)) << path;
    }
    EXPECT_EQ(palette->Name(), "");
}

// A non-string value, a trailing comma, text after the object, a missing colon and a key holding
// an escape are each refused.
TEST(Palette, RefusesTextThatIsNoPalette) {
    for (const char* text : {"", "[]", "{", R"({"a": 1})", R"({"a": "#000000",})",
                             R"({"a": "#000000"} x)", R"({"a" "#000000"})", R"({"a\n": "x"})"}) {
        EXPECT_FALSE(Palette::Read(text)) << text;
    }
}

// The file both front ends read from their resources.
TEST(Palette, TheProgramsStyleHoldsItsColours) {
    // Binary mode hands Read the file's bytes unchanged.
    std::ifstream file(SYSEDITOR_STYLE_FILE, std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(file), {}};
    const auto palette = Palette::Read(json);
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->Name(), "Cobalt XEMedia");
    EXPECT_EQ(palette->Colour("window"), FromHex(0x010101));
    EXPECT_EQ(palette->Colour("textArea/background"), FromHex(0x04070E));
    // This file uses flat keys such as borderOuter where the first test nests "border/outer".
    EXPECT_EQ(palette->Colour("textArea/borderOuter"), FromHex(0x183153));
    EXPECT_EQ(palette->Colour("textArea/borderInner"), FromHex(0x04060C));
    EXPECT_EQ(palette->Colour("pushButton/hovered/lowerBottom"), FromHex(0x2A79B0));
}

}  // namespace
