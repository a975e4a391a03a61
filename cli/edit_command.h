#pragma once

#include <string>

namespace cli {

// Opens the decoded text in the user's editor and stores it when the editor ends well with the
// lines changed; returns syscfg's exit status.
int Edit(const std::string& path);

}  // namespace cli
