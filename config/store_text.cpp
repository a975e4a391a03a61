#include "config/store_text.h"

#include <cstdio>

namespace config {

std::string UnplainCode(const platform::UnplainCharacter& unplain) {
    char code[16];
    std::snprintf(code, sizeof code, unplain.not_utf8 ? "0x%02X" : "U+%04X",
                  static_cast<unsigned>(unplain.code));
    return code;
}

std::string UnplainPathClause(const StoreOutcome& outcome) {
    const std::string named =
        outcome.unplain.not_utf8
            ? "the byte " + UnplainCode(outcome.unplain) + ", which is not UTF-8"
            : UnplainCode(outcome.unplain);
    return (outcome.unplain_temp_folder.empty()
                ? std::string("its path holds ")
                : "the path of the temporary folder " + outcome.unplain_temp_folder + " holds ") +
           named;
}

}  // namespace config
