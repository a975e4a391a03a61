/*
 * Tests how running_client recognises the client's window by its title. A parameterised table
 * first checks TitleNamesClient alone. After that, FindClientWindow and IsClientRunning walk real
 * top-level windows made through TestWindows. The table pins the match: "KELVRA Client" in any
 * letter case, with exactly one ASCII blank, ending no later than UTF-16 unit 254. The window
 * tests add that hidden windows count, that overlong titles are passed over, and that the window
 * highest in the stacking order is the one returned.
 */
#include "running_client/running_client.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/messages.h"
#include "support/english.h"
#include "support/test_windows.h"

namespace {

using test_support::TestWindows;

// One title case: the case's name, which also names the generated test, the title, and whether it
// must match.
struct TitleCase {
    const char* name;
    std::u16string title;
    bool names_client;
};

// Lets gtest print a failing parameter by its name instead of dumping the bytes of its
// std::u16string.
void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class ClientTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(ClientTitle, MatchesOnlyThePhraseWithinTheExaminedPart) {
    EXPECT_EQ(running_client::TitleNamesClient(GetParam().title), GetParam().names_client);
}

// Dots, so that the padding itself can never form part of the phrase.
std::u16string Padding(std::size_t length) { return std::u16string(length, u'.'); }

// The editor's own caption, widened one char at a time into UTF-16; the editor's window must never
// be taken for the client.
std::u16string EditorCaption() {
    const std::string caption = editor::messages::WindowCaption(test_support::kEnglish);
    return std::u16string(caption.begin(), caption.end());
}

// Worked limits: Padding(254 - 13) is 241 dots, and with the 13-unit phrase the title ends at unit
// 254, so it matches. One more dot ends it at 255, so it does not. The final lambda names each
// generated test after its case.
INSTANTIATE_TEST_SUITE_P(
    ClientCheck, ClientTitle,
    testing::Values(TitleCase{"ThePhrase", u"KELVRA Client", true},
                    TitleCase{"AnyCase", u"kElVrA cLiEnT", true},
                    TitleCase{"InsideLongerText", u"notes about kelvra client.txt - Editor", true},
                    TitleCase{"TwoBlanks", u"KELVRA  Client", false},
                    TitleCase{"AnotherCharacterForTheBlank", u"KELVRA_Client", false},
                    TitleCase{"NoBreakSpaceForTheBlank", u"KELVRA\u00A0Client", false},
                    TitleCase{"DotlessI", u"KELVRA Cl\u0131ent", false},
                    TitleCase{"EndsAtUnit254", Padding(254 - 13) + u"KELVRA Client", true},
                    TitleCase{"EndsAtUnit255", Padding(255 - 13) + u"KELVRA Client", false},
                    TitleCase{"EditorsOwnTitle", EditorCaption(), false},
                    TitleCase{"Empty", u"", false}),
    [](const testing::TestParamInfo<TitleCase>& param_info) { return param_info.param.name; });

// The walk itself, over real top-level windows of the test's desktop.
class ClientWindows : public testing::Test {
protected:
    // ASSERT in SetUp stops every test of this fixture when no window can be made.
    void SetUp() override { ASSERT_TRUE(windows_.IsOpen()) << "no desktop to make windows on"; }

    TestWindows windows_;
};

TEST_F(ClientWindows, FoundOnlyWhileAWindowNamesTheClient) {
    EXPECT_FALSE(running_client::IsClientRunning());
    windows_.Create(editor::messages::WindowCaption(test_support::kEnglish));
    windows_.Create("KELVRA  Client");
    // Neither the editor's caption nor the double-blank title counts, so the walk reports
    // platform::kNoWindow.
    EXPECT_EQ(running_client::FindClientWindow(), platform::kNoWindow);

    // A UTF-8 title with non-ASCII characters around a lower-case phrase is still found and
    // returns that very handle.
    const platform::WindowHandle client = windows_.Create("Über kelvra client ✓");
    EXPECT_EQ(running_client::FindClientWindow(), client);
    windows_.Destroy(client);
    EXPECT_FALSE(running_client::IsClientRunning());
}

TEST_F(ClientWindows, HiddenWindowCounts) {
    const platform::WindowHandle hidden = windows_.Create("KELVRA Client", true);
    EXPECT_EQ(running_client::FindClientWindow(), hidden);
    EXPECT_TRUE(running_client::IsClientRunning());
}

TEST_F(ClientWindows, TitleLongerThanTheExaminedPartIsNotFound) {
    // Three hundred x's put the end of the phrase at unit 313, past the examined 254.
    windows_.Create(std::string(300, 'x') + "KELVRA Client");
    EXPECT_FALSE(running_client::IsClientRunning());
    // Counted in UTF-16 code units: 120 two-byte letters and the phrase end at unit 133.
    std::string accented;
    for (int i = 0; i < 120; ++i) {
        accented += "é";
    }
    const platform::WindowHandle found = windows_.Create(accented + "KELVRA Client");
    EXPECT_EQ(running_client::FindClientWindow(), found);
}

TEST_F(ClientWindows, HighestInTheStackingOrderWins) {
    const platform::WindowHandle lower = windows_.Create("KELVRA Client - one");
    // The window created later sits above the first one. Raise then reverses the order, and the
    // search follows the change.
    const platform::WindowHandle upper = windows_.Create("KELVRA Client - two");
    EXPECT_EQ(running_client::FindClientWindow(), upper);
    windows_.Raise(lower);
    EXPECT_EQ(running_client::FindClientWindow(), lower);
}

}  // namespace
