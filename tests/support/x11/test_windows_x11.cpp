/*
 * Provides TestWindows on Linux by handing each call to XWindows, which titles its windows through
 * _NET_WM_NAME. A window handle is the X window id, converted in both directions.
 */
#include "support/test_windows.h"

#include "support/x_windows.h"

namespace test_support {

struct TestWindows::Desktop : XWindows {};

TestWindows::TestWindows() : desktop_(std::make_unique<Desktop>()) {}
TestWindows::~TestWindows() = default;

bool TestWindows::IsOpen() const { return desktop_->IsOpen(); }

platform::WindowHandle TestWindows::Create(const std::string& title, bool hidden) {
    return desktop_->Create(title, XWindows::TitleKind::NetWmName, hidden);
}

void TestWindows::Raise(platform::WindowHandle window) {
    desktop_->Raise(static_cast<xcb_window_t>(window));
}

void TestWindows::Destroy(platform::WindowHandle window) {
    desktop_->Destroy(static_cast<xcb_window_t>(window));
}

}  // namespace test_support
