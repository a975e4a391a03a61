// The text area's CR LF text and the editor's lines.
#include "frontend/win32/memo_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the LineList into a vector, so EXPECT_EQ can compare and print the entries one by one.
std::vector<std::u16string> Entries(const config::LineList& lines) {
    return {lines.begin(), lines.end()};
}

TEST(MemoText, EachLineEndsInCrLf) {
    // Every line gets CR LF, the empty and the last ones too. An empty list gives empty text.
    EXPECT_EQ(win32ui::MemoText({u"a", u"", u"b c"}), L"a\r\n\r\nb c\r\n");
    EXPECT_EQ(win32ui::MemoText({}), L"");
}

struct LinesCase {
    const wchar_t* text;
    std::vector<std::u16string> lines;
};

TEST(MemoText, TheEmptyLineAfterAFinalBreakIsNoEntry) {
    // A final break ends the last line and starts no new one, so "\r\n" is one empty entry and
    // "\r\n\r\n" is two. A lone LF or CR also ends a line.
    const LinesCase cases[] = {
        {L"", {}},
        {L"a", {u"a"}},
        {L"a\r\n", {u"a"}},
        {L"a\r\nb", {u"a", u"b"}},
        {L"\r\n", {u""}},
        {L"\r\n\r\n", {u"", u""}},
        {L"a\nb\r\n", {u"a", u"b"}},
        {L"a\rb\r\n", {u"a", u"b"}},
    };
    for (const LinesCase& c : cases) {
        EXPECT_EQ(Entries(win32ui::MemoLines(c.text)), c.lines);
    }
}

TEST(MemoText, LinesComeBackAsTheyWent) {
    // A 4096-character line, an empty line and a non-ASCII letter must all survive going to text
    // and back unchanged.
    const config::LineList lines{std::u16string(4096, u'x'), u"", u"\u00C4rger", u"last"};
    EXPECT_EQ(win32ui::MemoLines(win32ui::MemoText(lines)), lines);
}

}  // namespace
