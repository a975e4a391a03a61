#include <string>
#include <vector>

#include "cli/syscfg.h"
#include "platform/user_languages.h"
#include "platform/win32/wide_text.h"
#include "translations/built_in_catalogues.h"

// wmain: the arguments as the user typed them, whatever the code page, instead of their ANSI
// rendering, which would turn characters outside it into '?'.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.push_back(platform::win32::Utf8(argv[index]));
    }
    const translations::Catalogue catalogue =
        translations::BuiltInCatalogue(platform::UserLanguages());
    return cli::RunSyscfg(arguments, platform::AnsiCodePage(), catalogue);
}
