#pragma once

#include <string>
#include <vector>

// syscfg: the stored form of system.cfg from the command line.
namespace cli {

enum ExitStatus : int {
    kSuccess = 0,
    kFailure = 1,  // the file is missing, a read or write failed, or a key is missing
    kWrongUsage = 2,
};

// `arguments` are UTF-8 and leave out the program's name.
int RunSyscfg(const std::vector<std::string>& arguments);

}  // namespace cli
