#include "platform/code_page.h"

namespace platform {

std::string CodePageName(CodePage code_page) {
    const unsigned number = code_page.Number();
    const std::string digits = std::to_string(number);
    switch (number) {
        case 932:
            return "Shift JIS (code page 932)";
        case 936:
            return "GBK (code page 936)";
        case 949:
            return "Unified Hangul Code (code page 949)";
        case 950:
            return "Big5 (code page 950)";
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
            return "code page " + digits;
    }
}

}  // namespace platform
