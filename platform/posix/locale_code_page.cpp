#include "platform/posix/locale_code_page.h"

#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

namespace platform {
namespace {

struct LocaleCodePage {
    std::string_view locale;  // language_TERRITORY, and @modifier where it matters
    unsigned code_page;
};

// Every locale of the C library's list for which Wine gives a code page other than 1252, as
// measured with Wine 8 (a program printing GetACP, run in each locale), in name order. Wine
// knows a locale by language and territory, and by the script that @latin and @cyrillic name;
// where it finds no Windows locale of that name, as for sr_RS, whose Windows locales all name
// their script, it gives 1252. It gives UTF-8 (65001) for the locales whose Windows locale has
// no ANSI code page, such as hi_IN and ka_GE, which are not among the code pages here.
constexpr LocaleCodePage kLocales[] = {
    {"ar_AE", 1256},
    {"ar_BH", 1256},
    {"ar_DZ", 1256},
    {"ar_EG", 1256},
    {"ar_IQ", 1256},
    {"ar_JO", 1256},
    {"ar_KW", 1256},
    {"ar_LB", 1256},
    {"ar_LY", 1256},
    {"ar_MA", 1256},
    {"ar_OM", 1256},
    {"ar_QA", 1256},
    {"ar_SA", 1256},
    {"ar_SY", 1256},
    {"ar_TN", 1256},
    {"ar_YE", 1256},
    {"az_AZ@cyrillic", 1251},
    {"az_AZ@latin", 1254},
    {"be_BY", 1251},
    {"bg_BG", 1251},
    {"ckb_IQ", 1256},
    {"cs_CZ", 1250},
    {"el_GR", 1253},
    {"et_EE", 1257},
    {"fa_IR", 1256},
    {"he_IL", 1255},
    {"hr_HR", 1250},
    {"hu_HU", 1250},
    {"ja", 932},
    {"ja_JP", 932},
    {"ko_KR", 949},
    {"ky_KG", 1251},
    {"lt_LT", 1257},
    {"lv_LV", 1257},
    {"mk_MK", 1251},
    {"mn_MN", 1251},
    {"pl_PL", 1250},
    {"ro_RO", 1250},
    {"ru", 1251},
    {"ru_RU", 1251},
    {"ru_RU@euro", 1251},
    {"sah_RU", 1251},
    {"sk_SK", 1250},
    {"sl_SI", 1250},
    {"sq_AL", 1250},
    {"sr", 1250},
    {"sr_ME@latin", 1250},
    {"sr_RS@cyrillic", 1251},
    {"sr_RS@latin", 1250},
    {"tg_TJ", 1251},
    {"th_TH", 874},
    {"tk_TM", 1250},
    {"tr_TR", 1254},
    {"tt_RU", 1251},
    {"tt_RU@iqtelif", 1251},
    {"ug_CN", 1256},
    {"uk_UA", 1251},
    {"ur_IN", 1256},
    {"ur_PK", 1256},
    {"uz_UZ@cyrillic", 1251},
    {"uz_UZ@latin", 1254},
    {"vi_VN", 1258},
    {"zh", 936},
    {"zh_CN", 936},
    {"zh_HK", 950},
    {"zh_SG", 936},
    {"zh_TW", 950},
};

constexpr unsigned kWestern = 1252;

}  // namespace

unsigned AnsiCodePageOfLocale(std::string_view locale) {
    // "language_TERRITORY.charset@modifier": the character set plays no part.
    const std::size_t at = locale.find('@');
    const std::string_view modifier = at == std::string_view::npos ? "" : locale.substr(at);
    const std::string key =
        std::string(locale.substr(0, std::min(at, locale.find('.')))) + std::string(modifier);
    const auto found = std::lower_bound(
        std::begin(kLocales), std::end(kLocales), key,
        [](const LocaleCodePage& entry, const std::string& name) { return entry.locale < name; });
    return found != std::end(kLocales) && found->locale == key ? found->code_page : kWestern;
}

unsigned AnsiCodePageOfEnvironment() {
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        name = std::getenv(variable);
        if (name != nullptr && *name != '\0') {
            break;
        }
        name = nullptr;
    }
    if (name == nullptr) {
        return kWestern;
    }
    const locale_t installed = newlocale(LC_CTYPE_MASK, name, locale_t{});
    if (installed == locale_t{}) {
        return kWestern;
    }
    freelocale(installed);
    return AnsiCodePageOfLocale(name);
}

}  // namespace platform
