// Prints the editor's window caption, in the language the editor would speak in this environment,
// for the tests that look for its window from outside (on Linux and under Wine alike).
#include <iostream>

#include "editor/messages.h"
#include "platform/user_languages.h"
#include "translations/built_in_catalogues.h"

int main() {
    const translations::Catalogue catalogue =
        translations::BuiltInCatalogue(platform::UserLanguages());
    std::cout << editor::messages::WindowCaption(catalogue) << '\n';
    return 0;
}
