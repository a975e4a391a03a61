#pragma once

#include <string>
#include <string_view>

#include "config/store.h"
#include "translations/catalogue.h"

// The store's outcomes in the words that the editor's boxes and syscfg's lines share, each program
// putting them into sentences of its own.
namespace config {

// What the editor shows and syscfg prints before the failed move's message when `no_agent`; each
// translates it where it shows it.
inline constexpr std::string_view kNoAgentMessage = translations::TranslatableText(
    // TRANSLATORS: shown when saving needs the administrator's password and nothing is running that
    // could ask for it; lxpolkit and policykit-1-gnome are the names of Debian's packages.
    "Saving into this folder needs the administrator's password, but no polkit authentication "
    "agent is running that could ask for it.\r\n"
    "Start your desktop's agent, or install one (for example lxpolkit or policykit-1-gnome) and "
    "log in again, then save once more.");

// What makes a path not plain, as the messages name it: the character's code point, "U+202E", or
// the byte that is not UTF-8, "0xFF".
std::string UnplainCode(const platform::UnplainCharacter& unplain);

}  // namespace config
