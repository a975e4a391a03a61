/*
 * Checks the client test in two layers. TitleNamesClient is checked on title strings, where the
 * phrase matches in any case, needs one plain space and counts only within the first 254 UTF-16
 * units. FindClientWindow and IsClientRunning are checked on real windows made through XWindows on
 * the X server in DISPLAY, covering either title property, hidden windows, stacking order and
 * framed clients. A last test expects a quiet no when there is no server.
 */
#include "editor/client_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/x_windows.h"

namespace {

using test_support::XWindows;
using TitleKind = XWindows::TitleKind;

struct TitleCase {
    const char* name;
    std::u16string title;
    bool names_client;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class ClientTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(ClientTitle, MatchesOnlyThePhraseWithinTheExaminedPart) {
    EXPECT_EQ(editor::TitleNamesClient(GetParam().title), GetParam().names_client);
}

std::u16string Padding(std::size_t length) { return std::u16string(length, u'.'); }

// The name generator turns each case's name into the test's suffix, so names must stay unique and
// made of letters and digits.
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
                    TitleCase{"EditorsOwnTitle",
                              u"Kelvra system.cfg editor v1.1 - DO NOT MODIFY FIRST 3 LINES",
                              false},
                    TitleCase{"Empty", u"", false}),
    [](const testing::TestParamInfo<TitleCase>& param_info) { return param_info.param.name; });

// The walk itself, over real windows on the test's X server.
class ClientWindows : public testing::Test {
protected:
    // Without a server every test in this fixture stops here instead of failing inside the walk.
    void SetUp() override { ASSERT_TRUE(windows_.IsOpen()) << "no X server in DISPLAY"; }

    XWindows windows_;
};

TEST_F(ClientWindows, FoundByEitherTitlePropertyAndOnlyWhenThere) {
    // The walk starts with no matching window, and neither the editor's own title nor the doubled
    // blank counts.
    EXPECT_FALSE(editor::IsClientRunning());
    const xcb_window_t editor =
        windows_.Create("Kelvra system.cfg editor v1.1 - DO NOT MODIFY FIRST 3 LINES");
    const xcb_window_t near_miss = windows_.Create("KELVRA  Client");
    EXPECT_EQ(editor::FindClientWindow(), platform::kNoWindow);

    const xcb_window_t utf8 = windows_.Create("Über kelvra client ✓");
    EXPECT_EQ(editor::FindClientWindow(), utf8);
    windows_.Destroy(utf8);

    // The same phrase is found through WM_NAME alone, as with the default title kind above.
    const xcb_window_t latin1 = windows_.Create("KELVRA Client", TitleKind::WmName);
    EXPECT_EQ(editor::FindClientWindow(), latin1);
    windows_.Destroy(latin1);
    EXPECT_FALSE(editor::IsClientRunning());
    (void)editor;
    (void)near_miss;
}

TEST_F(ClientWindows, HiddenWindowCounts) {
    const xcb_window_t hidden = windows_.Create("KELVRA Client", TitleKind::NetWmName, true);
    EXPECT_EQ(editor::FindClientWindow(), hidden);
    EXPECT_TRUE(editor::IsClientRunning());
}

TEST_F(ClientWindows, TitleLongerThanTheExaminedPartIsNotFound) {
    windows_.Create(std::string(300, 'x') + "KELVRA Client");
    EXPECT_FALSE(editor::IsClientRunning());
    // Counted in UTF-16 code units: 120 two-byte letters and the phrase end at unit 133.
    std::string accented;
    for (int i = 0; i < 120; ++i) {
        accented += "é";
    }
    const xcb_window_t found = windows_.Create(accented + "KELVRA Client");
    EXPECT_EQ(editor::FindClientWindow(), found);
}

TEST_F(ClientWindows, HighestInTheStackingOrderWins) {
    const xcb_window_t lower = windows_.Create("KELVRA Client - one");
    const xcb_window_t upper = windows_.Create("KELVRA Client - two");
    // The test expects the window created second to be on top until Raise lifts the first.
    EXPECT_EQ(editor::FindClientWindow(), upper);
    windows_.Raise(lower);
    EXPECT_EQ(editor::FindClientWindow(), lower);
}

TEST_F(ClientWindows, TitleOnTheClientInsideAFrameCountsForTheFrame) {
    const xcb_window_t frame = windows_.CreateFramed("KELVRA Client");
    EXPECT_EQ(editor::FindClientWindow(), frame);
}

TEST(ClientCheckWithoutDisplay, AnswersNoQuietly) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    // A display with no server, and then no DISPLAY at all, must each give false without failing.
    setenv("DISPLAY", ":999", 1);
    EXPECT_FALSE(editor::IsClientRunning());
    unsetenv("DISPLAY");
    EXPECT_FALSE(editor::IsClientRunning());
    // DISPLAY is restored only if it was set, since it stays unset from the line before otherwise.
    if (display != nullptr) {
        setenv("DISPLAY", saved.c_str(), 1);
    }
}

}  // namespace
