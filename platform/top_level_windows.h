#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

// The top-level windows of the user's desktop, whichever program owns them.
namespace platform {

using WindowHandle = std::uintptr_t;
inline constexpr WindowHandle kNoWindow = 0;

// Only a title's first 254 UTF-16 code units are examined, on every platform: the Windows walk
// reads titles into a buffer of 255 characters with the terminating NUL.
inline constexpr std::size_t kTitleUnitsExamined = 254;

using TitleTest = std::function<bool(std::u16string_view title)>;

// Visits the top-level windows from the top of the stacking order down, hidden ones included,
// and returns the first whose title passes the test. A window without a title, or one that
// vanishes during the walk, has an empty title. kNoWindow when none passes, or when there is no
// desktop to look at.
WindowHandle FindTopLevelWindow(const TitleTest& test);

}  // namespace platform
