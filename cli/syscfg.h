#pragma once

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "translations/catalogue.h"

// syscfg: the stored form of system.cfg from the command line.
namespace cli {

// `arguments` are UTF-8 and leave out the program's name; `locale_code_page` is the code page of
// the user's locale (the system's on Windows), which the file's text is in unless --code-page
// names another; `catalogue` the user's language. Returns the exit status (cli/reporting.h's
// ExitStatus).
int RunSyscfg(const std::vector<std::string>& arguments, platform::CodePage locale_code_page,
              const translations::Catalogue& catalogue);

}  // namespace cli
