// Prints the languages the user reads, as the programs find them, then the catalogue they choose
// ("" for English), one a line: for the tests of how each system names them.
#include <iostream>

#include "platform/user_languages.h"
#include "translations/built_in_catalogues.h"

int main() {
    const std::vector<std::string> languages = platform::UserLanguages();
    for (const std::string& language : languages) {
        std::cout << "language " << language << "\n";
    }
    std::cout << "catalogue " << translations::BuiltInCatalogue(languages).Language() << "\n";
    return std::cout ? 0 : 1;
}
