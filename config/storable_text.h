#pragma once

#include <string>
#include <vector>

#include "config/storable.h"
#include "platform/code_page.h"

// Why a line cannot be stored, in words: the clauses that the editor's box and syscfg's one line
// both give, each program around them in its own words.
namespace config {

// One clause for each kind of fault, each naming its characters; a character that shows nothing
// of its own is named by its code point.
std::vector<std::string> UnstorableCharacterClauses(const UnstorableLine& line,
                                                    platform::CodePage code_page);

}  // namespace config
