// Where text breaks into lines: the same rule for a decoded file and for written text, which
// differ only in what a NUL does.
#include "config/line_breaks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Text copies a view into a Utf16Buffer, and Entries copies a LineList into a vector that
// EXPECT_EQ can compare and print.
platform::Utf16Buffer Text(std::u16string_view text) { return {text.begin(), text.end()}; }

std::vector<std::u16string> Entries(const config::LineList& lines) {
    return {lines.begin(), lines.end()};
}

struct SplitCase {
    std::u16string_view text;
    std::vector<std::u16string> lines;
};

// A final break adds no empty line, so "a\r\nb\r\n" gives two lines, "\r\n" gives one empty line
// and "" gives none. "\r\r\n" is a lone CR followed by a CRLF, so it makes two breaks.
TEST(LineBreaks, CrLfALoneCrAndALoneLfEachEndALine) {
    const SplitCase cases[] = {
        {u"", {}},
        {u"x", {u"x"}},
        {u"a\r\nb\r\n", {u"a", u"b"}},
        {u"a\rb\nc", {u"a", u"b", u"c"}},
        {u"a\r\r\nb", {u"a", u"", u"b"}},
        {u"a\n\rb", {u"a", u"", u"b"}},
        {u"a\r\n\r\n", {u"a", u""}},
        {u"\r\n", {u""}},
    };
    for (const SplitCase& c : cases) {
        // cut_line starts at 7 to show that SplitLines resets it when no NUL cuts the text.
        std::optional<std::size_t> cut_line = 7;
        EXPECT_EQ(Entries(config::SplitLines(Text(c.text), cut_line)), c.lines);
        EXPECT_FALSE(cut_line.has_value());
        EXPECT_EQ(Entries(config::SplitWrittenText(Text(c.text))), c.lines);
    }
}

// SplitLines stops at the NUL, keeps "a" and "b" and sets cut_line to 2. SplitWrittenText keeps
// the NUL inside the line "b\0c" and goes on to "d".
TEST(LineBreaks, ANulEndsADecodedTextButStaysInWrittenText) {
    using namespace std::string_view_literals;
    const std::u16string_view text = u"a\r\nb\0c\r\nd"sv;
    std::optional<std::size_t> cut_line;
    EXPECT_EQ(Entries(config::SplitLines(Text(text), cut_line)),
              (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(cut_line, 2u);
    EXPECT_EQ(Entries(config::SplitWrittenText(Text(text))),
              (std::vector<std::u16string>{u"a", std::u16string(u"b\0c"sv), u"d"}));
}

}  // namespace
