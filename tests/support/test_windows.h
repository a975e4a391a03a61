#pragma once

#include <memory>
#include <string>

#include "platform/top_level_windows.h"

namespace test_support {

// Real top-level windows on the desktop that the running-client check walks: X windows on the
// server in DISPLAY on Linux, Win32 windows on Windows. Made for a test and destroyed with this
// object.
class TestWindows {
public:
    TestWindows();
    ~TestWindows();
    TestWindows(const TestWindows&) = delete;
    TestWindows& operator=(const TestWindows&) = delete;

    // False when there is no desktop to make windows on.
    bool IsOpen() const;

    // A top-level window titled `title` (UTF-8), shown unless `hidden`, stacked above every
    // window made before.
    platform::WindowHandle Create(const std::string& title, bool hidden = false);
    void Raise(platform::WindowHandle window);
    void Destroy(platform::WindowHandle window);

private:
    struct Desktop;
    std::unique_ptr<Desktop> desktop_;
};

}  // namespace test_support
