/*
 * Turns a program's path into the caption of its message boxes: the folder and everything from the
 * first dot are dropped, and every unit after the first is lowered by a table of Latin, Greek and
 * Cyrillic capitals.
 */
#include "editor/application_title.h"

#include <algorithm>

namespace editor {

char16_t LowerCaseLetter(char16_t unit) {
    const auto shifted = [unit](int by) { return static_cast<char16_t>(unit + by); };
    if ((unit >= u'A' && unit <= u'Z') || (unit >= 0x00C0 && unit <= 0x00DE && unit != 0x00D7)) {
        return shifted(0x20);  // Basic Latin and Latin-1
    }
    if (unit == 0x0178) {
        return 0x00FF;
    }
    if (unit >= 0x0100 && unit <= 0x017F) {  // Latin Extended-A: capital and small in pairs
        // From 0x0139 to 0x0148 and from 0x0179 on, the capital sits on the odd unit, elsewhere on
        // the even one: 0x0100 becomes 0x0101, and 0x0139 becomes 0x013A.
        const bool odd_pairs = (unit >= 0x0139 && unit <= 0x0148) || unit >= 0x0179;
        const bool capital = odd_pairs ? unit % 2 == 1 : unit % 2 == 0;
        const bool unpaired =
            unit == 0x0130 || unit == 0x0131 || unit == 0x0138 || unit == 0x0149 || unit == 0x017F;
        return capital && !unpaired ? shifted(1) : unit;
    }
    if (unit >= 0x0391 && unit <= 0x03AB && unit != 0x03A2) {
        return shifted(0x20);  // Greek
    }
    if (unit >= 0x0410 && unit <= 0x042F) {
        return shifted(0x20);  // Cyrillic
    }
    // Cyrillic 0x0400 to 0x040F lowers to 0x0450 to 0x045F, eighty units up.
    if (unit >= 0x0400 && unit <= 0x040F) {
        return shifted(0x50);
    }
    return unit;
}

std::u16string ApplicationTitle(std::u16string_view program_path) {
    const std::size_t folder_end = program_path.find_last_of(u"/\\");
    std::u16string_view name = folder_end == std::u16string_view::npos
                                   ? program_path
                                   : program_path.substr(folder_end + 1);
    // With no dot, find gives npos, so substr keeps the whole name.
    name = name.substr(0, name.find(u'.'));
    std::u16string title(name);
    if (!title.empty()) {
        std::transform(title.begin() + 1, title.end(), title.begin() + 1, LowerCaseLetter);
    }
    return title;
}

}  // namespace editor
