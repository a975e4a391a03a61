#include <string>
#include <vector>

#include "cli/syscfg.h"

// Arguments arrive as the bytes the caller passed; UTF-8 on every current system.
int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return cli::RunSyscfg(arguments, platform::AnsiCodePage());
}
