#include "cli/reporting.h"

#include "cli/console.h"

namespace cli {

void ReportMessage(std::string_view text) {
    std::string lines;
    std::string_view rest = text;
    for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos;) {
        lines.append(rest.substr(0, end)).append(LineBreak());
        rest.remove_prefix(end + 2);
    }
    lines.append(rest).append(LineBreak());
    WriteStandardError(lines);
}

void ReportOtherProgramsWords(std::string_view words) {
    if (!words.empty()) {
        WriteStandardError(words);
    }
}

void ReportError(const std::string& text) {
    WriteStandardError("syscfg: " + text + std::string(LineBreak()));
}

}  // namespace cli
