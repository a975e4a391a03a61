/*
 * Tests LineList as a container of UTF-16 lines: push_back, iteration as string views, size,
 * TextLength, comparison, clearing, and agreement with what DecodeConfigLines and
 * EncodeConfigLines produce.
 */
#include "config/line_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/codec.h"
#include "support/bytes.h"

namespace {

using config::LineList;

// Builds a distinct line from the index's digits followed by index % 7 dots. For example, 12 gives
// "12" plus five dots.
std::u16string LineNumber(std::size_t index) {
    std::u16string line;
    for (const char c : std::to_string(index)) {
        line += static_cast<char16_t>(c);
    }
    return line + std::u16string(index % 7, u'.');
}

// Every line comes back as it went in, lines that hold a NUL among them, in one walk.
TEST(LineList, IterationGivesBackEveryLine) {
    std::vector<std::u16string> expected;
    LineList lines;
    for (std::size_t i = 0; i < 2500; ++i) {
        // Lines where i % 97 == 5 hold an embedded NUL; that test comes first, so it wins over the
        // empty lines made for every i divisible by 3. All other lines are numbered.
        std::u16string line = i % 97 == 5  ? u"held" + std::u16string(1, u'\0') + u"nul"
                              : i % 3 == 0 ? std::u16string()
                                           : LineNumber(i);
        expected.push_back(line);
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), expected.size());
    std::size_t index = 0;
    std::size_t length = 0;
    for (std::u16string_view line : lines) {
        EXPECT_EQ(line, expected[index]) << index;
        length += line.size();
        ++index;
    }
    EXPECT_EQ(index, expected.size());
    // TextLength must equal the sum of the lengths of all lines, with NULs counted as units.
    EXPECT_EQ(lines.TextLength(), length);
}

// The trailing lone CR ends "c" without adding an empty line, so the decoded list holds four
// lines. Lists are equal only with the same count and the same content in order.
TEST(LineList, DecodedAndPushedListsCompareByTheirLines) {
    const LineList decoded = config::DecodeConfigLines(test_support::Bytes("a\r\n\r\nb\nc\r"),
                                                       platform::CodePage::Windows1252());
    EXPECT_EQ(decoded, (LineList{u"a", u"", u"b", u"c"}));
    EXPECT_FALSE(decoded == (LineList{u"a", u"", u"b"}));
    EXPECT_FALSE(decoded == (LineList{u"a", u"", u"b", u"d"}));
    // A NUL inside a line is part of it, not the end of it.
    EXPECT_FALSE((LineList{std::u16string_view(u"a\0b", 3)}) == (LineList{u"a", u"b"}));
    // Encoding writes the NUL as a byte and ends every line, the last included, with CR LF.
    EXPECT_EQ(config::EncodeConfigLines({std::u16string_view(u"a\0b", 3)},
                                        platform::CodePage::Windows1252()),
              test_support::Bytes({'a', 0, 'b', '\r', '\n'}));

    // A cleared copy reports empty with a TextLength of 0 and accepts new lines afterwards.
    LineList cleared = decoded;
    cleared.clear();
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(cleared.TextLength(), 0u);
    cleared.push_back(u"new");
    EXPECT_EQ(cleared, LineList{u"new"});
}

}  // namespace
