#include <windows.h>

#include <array>
#include <vector>

#include "platform/top_level_windows.h"

namespace platform {
namespace {

constexpr int kTitleBuffer = static_cast<int>(kTitleUnitsExamined) + 1;
// Enough for any desktop; it ends the walk should the chain of windows ever loop.
constexpr std::size_t kMostWindows = 1u << 16;

// The windows from the top of the stacking order down, taken once: the walk ends however the
// windows change meanwhile.
std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    for (HWND window = FindWindowW(nullptr, nullptr);
         window != nullptr && windows.size() < kMostWindows;
         window = GetWindow(window, GW_HWNDNEXT)) {
        windows.push_back(window);
    }
    return windows;
}

}  // namespace

WindowHandle FindTopLevelWindow(const TitleTest& test) {
    for (HWND window : TopLevelWindows()) {
        std::array<wchar_t, kTitleBuffer> title{};
        const int length = GetWindowTextW(window, title.data(), kTitleBuffer);
        if (test(std::u16string_view(reinterpret_cast<const char16_t*>(title.data()),
                                     static_cast<std::size_t>(length > 0 ? length : 0)))) {
            return reinterpret_cast<WindowHandle>(window);
        }
    }
    return kNoWindow;
}

}  // namespace platform
