#pragma once

#include <string>
#include <vector>

#include "platform/code_page.h"

// syscfg: the stored form of system.cfg from the command line.
namespace cli {

enum ExitStatus : int {
    kSuccess = 0,
    kFailure = 1,  // the file is missing, a read or write failed, or a key is missing
    kWrongUsage = 2,
};

// `arguments` are UTF-8 and leave out the program's name; `locale_code_page` is the code page of
// the user's locale (the system's on Windows), which the file's text is in unless --code-page
// names another.
int RunSyscfg(const std::vector<std::string>& arguments, platform::CodePage locale_code_page);

}  // namespace cli
