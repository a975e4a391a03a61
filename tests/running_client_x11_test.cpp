// What only the X walk has: two title properties, frames of a reparenting window manager, windows
// that close while the walk looks at them, and a missing or unreachable server.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "running_client/running_client.h"
#include "support/x_windows.h"

namespace {

using test_support::XWindows;
using TitleKind = XWindows::TitleKind;

class ClientXWindows : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(windows_.IsOpen()) << "no X server in DISPLAY"; }

    XWindows windows_;
};

TEST_F(ClientXWindows, FoundByTheLatin1TitleToo) {
    const xcb_window_t latin1 = windows_.Create("KELVRA Client", TitleKind::WmName);
    EXPECT_EQ(running_client::FindClientWindow(), latin1);
    windows_.Destroy(latin1);
    windows_.Create("KELVRA Client", TitleKind::None);
    EXPECT_FALSE(running_client::IsClientRunning());
}

TEST_F(ClientXWindows, TitleOnTheClientInsideAFrameCountsForTheFrame) {
    const xcb_window_t frame = windows_.CreateFramed("KELVRA Client");
    EXPECT_EQ(running_client::FindClientWindow(), frame);
}

// Tooltips, notifications and dialogs come and go all the time on a desktop; a window that closes
// between the walk listing it and reading its title must neither end the program nor hide the
// client.
TEST_F(ClientXWindows, WindowsClosingDuringTheWalkAreSkipped) {
    const xcb_window_t client = windows_.CreateFramed("KELVRA Client");
    std::atomic<bool> walking{true};
    std::thread churn([&walking] {
        XWindows passing;
        while (walking) {
            passing.Destroy(passing.CreateFramed("a passing window"));
            passing.Destroy(passing.Create("another", TitleKind::WmName));
        }
    });
    int found = 0;
    for (int walk = 0; walk < 300; ++walk) {
        found += running_client::FindClientWindow() == client ? 1 : 0;
    }
    walking = false;
    churn.join();
    EXPECT_EQ(found, 300);
}

TEST(ClientCheckWithoutDisplay, AnswersNoQuietly) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    setenv("DISPLAY", ":999", 1);
    EXPECT_FALSE(running_client::IsClientRunning());
    unsetenv("DISPLAY");
    EXPECT_FALSE(running_client::IsClientRunning());
    if (display != nullptr) {
        setenv("DISPLAY", saved.c_str(), 1);
    }
}

}  // namespace
