/*
 * Tests path splitting (FolderPart and FileNamePart), AddTrailingSeparator, and TrimErrorText,
 * which strips the tail from system error texts.
 */
#include "config/path_parts.h"

#include <gtest/gtest.h>

#include "config/store.h"

namespace {

struct PathCase {
    std::string path;
    std::string folder;
    std::string file_name;
};

// The folder keeps the last '/' and the file name is what follows it. A backslash is no delimiter,
// so "a\\b/c\\d" splits into "a\\b/" and "c\\d". An empty path gives two empty parts.
TEST(PathParts, SplitAfterTheLastDelimiter) {
    const PathCase cases[] = {
        {"/games/kelvra/system.cfg", "/games/kelvra/", "system.cfg"},
        {"/system.cfg", "/", "system.cfg"},
        {"system.cfg", "", "system.cfg"},
        {"/games/kelvra/", "/games/kelvra/", ""},
        {"", "", ""},
        {"a\\b/c\\d", "a\\b/", "c\\d"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(config::FolderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(config::FileNamePart(c.path), c.file_name) << c.path;
    }
}

TEST(PathParts, AddTrailingSeparatorOnlyWhereMissing) {
    // An empty path stays empty instead of becoming "/".
    EXPECT_EQ(config::AddTrailingSeparator(""), "");
    EXPECT_EQ(config::AddTrailingSeparator("/tmp"), "/tmp/");
    EXPECT_EQ(config::AddTrailingSeparator("/tmp/"), "/tmp/");
    EXPECT_EQ(config::AddTrailingSeparator("/"), "/");
}

TEST(ErrorText, LosesTrailingBlanksControlsAndFullStops) {
    // Trailing blanks, tabs, CR, LF and full stops are stripped repeatedly until none is left, so
    // "Odd . . \t" gives "Odd" and "...\r\n" gives "". Non-ASCII bytes within the text remain.
    EXPECT_EQ(config::TrimErrorText("Access is denied.\r\n"), "Access is denied");
    EXPECT_EQ(config::TrimErrorText("Permission denied"), "Permission denied");
    EXPECT_EQ(config::TrimErrorText("Odd . . \t"), "Odd");
    EXPECT_EQ(config::TrimErrorText("...\r\n"), "");
    EXPECT_EQ(config::TrimErrorText("Caf\xC3\xA9"), "Caf\xC3\xA9");
    // Japanese and Chinese systems end their words with an ideographic or a fullwidth full stop.
    EXPECT_EQ(config::TrimErrorText("\xE6\x8B\x92\xE5\x90\xA6\xE3\x80\x82\r\n"),
              "\xE6\x8B\x92\xE5\x90\xA6");
    EXPECT_EQ(config::TrimErrorText("\xE6\x8B\x92\xEF\xBC\x8E \xE3\x80\x82"), "\xE6\x8B\x92");
}

}  // namespace
