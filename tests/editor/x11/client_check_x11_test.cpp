// What only the X walk has: two title properties, frames of a reparenting window manager, and a
// missing or unreachable server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor/client_check.h"
#include "support/x_windows.h"

namespace {

using test_support::XWindows;
using TitleKind = XWindows::TitleKind;

// Each test gets its own XWindows connection. SetUp fails the test at once when no X server is
// reachable through DISPLAY.
class ClientXWindows : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(windows_.IsOpen()) << "no X server in DISPLAY"; }

    XWindows windows_;
};

// A window titled only through the WmName kind is still found. Once it is destroyed, a window with
// the same text but no title property does not make the client count as running.
TEST_F(ClientXWindows, FoundByTheLatin1TitleToo) {
    const xcb_window_t latin1 = windows_.Create("KELVRA Client", TitleKind::WmName);
    EXPECT_EQ(editor::FindClientWindow(), latin1);
    windows_.Destroy(latin1);
    windows_.Create("KELVRA Client", TitleKind::None);
    EXPECT_FALSE(editor::IsClientRunning());
}

// For a framed window, FindClientWindow returns the frame, not the inner window that carries the
// title.
TEST_F(ClientXWindows, TitleOnTheClientInsideAFrameCountsForTheFrame) {
    const xcb_window_t frame = windows_.CreateFramed("KELVRA Client");
    EXPECT_EQ(editor::FindClientWindow(), frame);
}

// A DISPLAY that names an absent server, and then no DISPLAY at all, both give false instead of an
// error.
TEST(ClientCheckWithoutDisplay, AnswersNoQuietly) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    setenv("DISPLAY", ":999", 1);
    EXPECT_FALSE(editor::IsClientRunning());
    unsetenv("DISPLAY");
    EXPECT_FALSE(editor::IsClientRunning());
    // When DISPLAY was unset at the start, it is left unset, as the unsetenv above already cleared
    // it.
    if (display != nullptr) {
        setenv("DISPLAY", saved.c_str(), 1);
    }
}

}  // namespace
