#include <windows.h>

#include "platform/user_command.h"
#include "platform/user_languages.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

// Windows names a language "ru-RU", the catalogues "ru_RU".
std::string LocaleName(std::wstring_view windows_name) {
    std::string name = win32::Utf8(windows_name);
    for (char& c : name) {
        c = c == '-' ? '_' : c;
    }
    return name;
}

// The user's interface languages, most wanted first.
std::vector<std::string> InterfaceLanguages() {
    ULONG count = 0;
    ULONG size = 0;
    std::vector<std::string> languages;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
        std::wstring names(size, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
            // Names each ended by a '\0', the list by another.
            for (std::size_t begin = 0; begin < names.size() && names[begin] != L'\0';) {
                const std::size_t end = names.find(L'\0', begin);
                languages.push_back(
                    LocaleName(std::wstring_view(names).substr(begin, end - begin)));
                begin = end + 1;
            }
        }
    }
    if (languages.empty()) {
        wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
        if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                             LOCALE_NAME_MAX_LENGTH, 0) > 0) {
            languages.push_back(LocaleName(name));
        }
    }
    return languages;
}

}  // namespace

std::vector<std::string> UserLanguages() {
    // As gettext's programs on Windows do: LANGUAGE first, which is also how a test picks a
    // language under Wine.
    std::vector<std::string> languages = LanguageList(EnvironmentVariable("LANGUAGE").value_or(""));
    for (std::string& language : InterfaceLanguages()) {
        languages.push_back(std::move(language));
    }
    return languages;
}

}  // namespace platform
