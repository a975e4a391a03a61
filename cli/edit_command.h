#pragma once

#include <string>

#include "platform/code_page.h"
#include "translations/catalogue.h"

namespace cli {

// Opens the decoded text in the user's editor and stores it when the editor ends well with the
// lines changed; returns syscfg's exit status, having told what went wrong in the language of
// `catalogue`. The file's text is in `code_page`; `replace_twins`: characters that it stores only
// as their twins are stored as those.
int Edit(const translations::Catalogue& catalogue, const std::string& path,
         platform::CodePage code_page, bool replace_twins);

}  // namespace cli
