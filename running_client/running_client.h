#pragma once

#include <string_view>

#include "platform/top_level_windows.h"
#include "translations/catalogue.h"

// Whether a Kelvra client runs: a top-level window whose title holds "KELVRA Client". The game
// ignores edits made to its file while it runs, so the editor warns before it loads and syscfg
// before it writes, both in the words below, each translating them where it shows them. The
// window's title is the game's own and is never translated.
namespace running_client {

inline constexpr std::string_view kClientRunningWarning = translations::TranslatableText(
    // TRANSLATORS: shown when the game, Kelvra, is running while its config file is edited.
    "Warning: Kelvra client is running\r\n"
    "Changes won't take effect if you don't close the game before editing.");

// Only the title's first 254 UTF-16 code units count, and only the letters a to z are compared
// without regard to case.
bool TitleNamesClient(std::u16string_view title);

// The highest such window in the stacking order, or platform::kNoWindow.
platform::WindowHandle FindClientWindow();

bool IsClientRunning();

}  // namespace running_client
