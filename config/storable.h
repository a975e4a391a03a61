#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "config/line_list.h"
#include "platform/code_page.h"

// What the stored form can carry: the one rule by which every save refuses text that would not
// come back as it is, since writing it would silently store something else.
namespace config {

// Why a character would not come back from the stored form as it is.
enum class StorageFault {
    // From the fourth line on, its code in the code page holds a byte that the stored form turns
    // into a line break (0xF2 or 0xF5).
    BecomesLineBreak,
    // The same byte, but read back together with the byte before it, as another character: the
    // second byte of a double-byte code, which takes whatever byte follows its first.
    BecomesOtherCharacter,
    // The code page has no code for it: another character would be stored in its place.
    NotInCodePage,
    // A line break itself, which would split the line.
    LineBreak,
    // A NUL, which would end the file's text.
    Nul,
};

struct UnstorableCharacter {
    std::u16string character;  // one character: one code unit, or a surrogate pair
    StorageFault fault;

    friend bool operator==(const UnstorableCharacter&, const UnstorableCharacter&) = default;
};

// A line that would not come back as it is, and the characters that are why, each once, in the
// order in which they first stand in it.
struct UnstorableLine {
    std::size_t number = 0;  // counted from 1
    std::vector<UnstorableCharacter> characters;

    friend bool operator==(const UnstorableLine&, const UnstorableLine&) = default;
};

// The first line that the stored form would not give back as it is; nullopt when every line
// comes back unchanged, so that writing the lines stores exactly them.
std::optional<UnstorableLine> FirstUnstorableLine(
    const LineList& lines, platform::CodePage code_page = platform::AnsiCodePage());

}  // namespace config
