#pragma once

#include <string_view>

// Texts the editor shows, shared by every program that speaks for it.
namespace editor {

inline constexpr std::string_view kClientRunningWarning =
    "Warning: Kelvra client is running\r\n"
    "Changes won't take effect if you don't close the game before editing.";

}  // namespace editor
