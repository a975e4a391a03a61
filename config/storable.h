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
    // The code page has no code for it, but stores its twin (platform::CodePageTwins) under the
    // code that the national standard gives it: stored, it would come back as the twin.
    StoredAsTwin,
    // A line break itself, which would split the line.
    LineBreak,
    // A NUL, which would end the file's text.
    Nul,
};

struct UnstorableCharacter {
    std::u16string character;  // one character: one code unit, or a surrogate pair
    StorageFault fault;
    std::u16string twin = {};  // StoredAsTwin: what it would come back as; else empty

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
std::optional<UnstorableLine> FirstUnstorableLine(const LineList& lines,
                                                  platform::CodePage code_page);

// A character of the text that the code page stores only as its twin.
struct TwinReplacement {
    std::u16string character;
    std::u16string twin;

    friend bool operator==(const TwinReplacement&, const TwinReplacement&) = default;
};

// The characters of the lines that the code page stores only as their twins, each once, in the
// order in which they first stand in the text.
std::vector<TwinReplacement> TwinReplacements(const LineList& lines, platform::CodePage code_page);

// The lines with each of those characters replaced by its twin.
LineList WithTwinsReplaced(const LineList& lines, platform::CodePage code_page);

// FirstUnstorableLine of the lines with their twins in place, named by the characters the lines
// hold: what stops a save that stores the twins.
std::optional<UnstorableLine> FirstUnstorableLineWithTwinsReplaced(const LineList& lines,
                                                                   platform::CodePage code_page);

}  // namespace config
