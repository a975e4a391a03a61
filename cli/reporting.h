#pragma once

#include <string>
#include <string_view>

// What syscfg tells the user goes to standard error, one message a line.
namespace cli {

// The editor's messages (the running client's warning, the missing polkit agent), worded exactly
// as the window shows them; a "\r\n" inside one starts a new line.
void ReportMessage(std::string_view text);

// What another program that syscfg ran said on its standard error, passed on as it said it.
void ReportOtherProgramsWords(std::string_view words);

// syscfg's own complaints: "syscfg: " and one line.
void ReportError(const std::string& text);

}  // namespace cli
