/*
 * Checks ApplicationTitle against paths with either separator. The title is the last path
 * component up to its first dot, with its first unit unchanged and the rest lowercased, so a
 * leading dot, a trailing separator or an empty path gives an empty title.
 */
#include "editor/application_title.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(ApplicationTitle, FileNameCutAtTheFirstDotWithTheRestInLowerCase) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"/usr/bin/syseditor", u"syseditor"},
        {u"C:\\Games\\Kelvra\\SysEditor.exe", u"Syseditor"},
        {u"Z:\\a.b/c.d\\MyProg.Tool.exe", u"Myprog"},
        {u"SYSEDITOR", u"Syseditor"},
        {u"\u00C4RGER\u00D7\u00DE", u"\u00C4rger\u00D7\u00FE"},
        {u"x\u0141\u0178\u0130\u0391\u03A3\u0416\u0401",
         u"x\u0142\u00FF\u0130\u03B1\u03C3\u0436\u0451"},
        {u"\u00E9T\u00C9", u"\u00E9t\u00E9"},
        {u".hidden", u""},
        {u"C:\\folder\\", u""},
        {u"", u""},
    };
    for (const auto& [path, title] : cases) {
        EXPECT_EQ(editor::ApplicationTitle(path), title);
    }
}

}  // namespace
