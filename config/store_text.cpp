#include "config/store_text.h"

#include <cstdio>

namespace config {

std::string UnplainPathClause(const StoreOutcome& outcome) {
    char named[48];
    std::snprintf(named, sizeof named,
                  outcome.unplain.not_utf8 ? "the byte 0x%02X, which is not UTF-8" : "U+%04X",
                  static_cast<unsigned>(outcome.unplain.code));
    return (outcome.unplain_temp_folder.empty()
                ? std::string("its path holds ")
                : "the path of the temporary folder " + outcome.unplain_temp_folder + " holds ") +
           named;
}

}  // namespace config
