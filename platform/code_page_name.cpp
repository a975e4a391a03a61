#include "platform/code_page.h"

namespace platform {

std::string CodePageName(const translations::Catalogue& catalogue, CodePage code_page) {
    const unsigned number = code_page.Number();
    const std::string digits = std::to_string(number);
    // The double-byte code pages are known by their standards' names.
    const auto named = [&catalogue, &digits](std::string_view standard) {
        // TRANSLATORS: a code page by its standard's name (Shift JIS, GBK, Big5...), then its
        // number.
        return translations::Format(catalogue.Translate("%s (code page %s)"), {standard, digits});
    };
    switch (number) {
        case 932:
            return named("Shift JIS");
        case 936:
            return named("GBK");
        case 949:
            // TRANSLATORS: the name of Microsoft's encoding of Korean, code page 949; in Korean
            // it is known as 통합형 한글 코드.
            return named(catalogue.Translate("Unified Hangul Code"));
        case 950:
            return named("Big5");
        case 874:
        case 1250:
        case 1251:
        case 1252:
        case 1253:
        case 1254:
        case 1255:
        case 1256:
        case 1257:
        case 1258:
            return "Windows-" + digits;
        default:
            // TRANSLATORS: a code page known by its number alone; it starts some sentences, as in
            // "code page 437 has no т (U+0442), ...".
            return translations::Format(catalogue.Translate("code page %s"), {digits});
    }
}

}  // namespace platform
