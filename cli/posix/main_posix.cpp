#include <string>
#include <vector>

#include "cli/reporting.h"
#include "cli/syscfg.h"
#include "platform/posix/standard_descriptors.h"
#include "platform/user_languages.h"
#include "translations/built_in_catalogues.h"

// Arguments arrive as the bytes the caller passed; UTF-8 on every current system.
int main(int argc, char** argv) {
    // Without a standard error to say it on, the failure shows in the exit status alone.
    if (!platform::posix::OpenNullOnClosedStandardDescriptors()) {
        return cli::kFailure;
    }
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const translations::Catalogue catalogue =
        translations::BuiltInCatalogue(platform::UserLanguages());
    return cli::RunSyscfg(arguments, platform::AnsiCodePage(), catalogue);
}
