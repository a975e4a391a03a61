#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/storable.h"
#include "platform/code_page.h"
#include "translations/catalogue.h"

// Why a line cannot be stored, in words: the clauses that the editor's box and syscfg's one line
// both give, each program around them in its own words.
namespace config {

// One clause for each kind of fault, each naming its characters (CharacterName), in the
// catalogue's language: each a whole clause that reads on its own, without a full stop.
std::vector<std::string> UnstorableCharacterClauses(const translations::Catalogue& catalogue,
                                                    const UnstorableLine& line,
                                                    platform::CodePage code_page);

// A character as the messages name it, so that one cannot pass for another that looks alike: itself
// and its code point, "т (U+0442)"; one that shows nothing of its own by its code point alone.
std::string CharacterName(std::u16string_view character);

// A character and the twin stored in its place: "〜 (U+301C) → ～ (U+FF5E)".
std::string TwinReplacementText(const TwinReplacement& replacement);

}  // namespace config
