#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/reporting.h"
#include "config/line_list.h"
#include "platform/code_page.h"

// The decoded lines as the text that syscfg reads and writes; `code_page` is the config file's,
// that of the text in TextForm::CodePage.
namespace cli {

enum class TextForm {
    Utf8,      // what terminals, pipes and editors expect
    CodePage,  // the code page's own bytes, as the stored form holds them (--raw)
};

// Every line followed by the platform's line break.
std::string TextFromLines(const config::LineList& lines, TextForm form,
                          platform::CodePage code_page);

// Splits as the stored form's decoder does (config::SplitLines). A UTF-8 byte-order mark at the
// start, which some Windows editors add, is not part of the first line. nullopt, with `problem`
// saying why and where, for text that is not well-formed UTF-8 or that holds a NUL character,
// which no line can hold.
std::optional<config::LineList> LinesFromText(std::string_view text, TextForm form,
                                              platform::CodePage code_page, TextProblem& problem);

}  // namespace cli
