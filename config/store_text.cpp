/*
 * Names an unplain path's character by its code, for the messages.
 */
#include "config/store_text.h"

#include <cstdio>

namespace config {

std::string UnplainCode(const platform::UnplainCharacter& unplain) {
    char code[16];
    // Bytes show two hex digits, code points at least four.
    std::snprintf(code, sizeof code, unplain.not_utf8 ? "0x%02X" : "U+%04X",
                  static_cast<unsigned>(unplain.code));
    return code;
}

}  // namespace config
