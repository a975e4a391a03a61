#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "translations/catalogue.h"

namespace {

TEST(Format, FillsThePlaceholders) {
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"File saved.", {}, "File saved."},
        {"Line %s: %s", {"8", "too long"}, "Line 8: too long"},
        {"%2$s, line %1$s", {"8", "system.cfg"}, "system.cfg, line 8"},
        {"%1$s and %1$s again", {"x"}, "x and x again"},
        {"100%% sure of %s", {"it"}, "100% sure of it"},
        {"%%s stays", {"no"}, "%s stays"},
        {"%s", {"%s and %1$s, given"}, "%s and %1$s, given"},
        // A missing argument is left out rather than read past the end.
        {"%s and %s", {"one"}, "one and "},
        {"%3$s", {"a", "b"}, ""},
        {"%0$s!", {"a"}, "!"},
        // What is no placeholder stays as written.
        {"50% off", {}, "50% off"},
        {"ends with %", {}, "ends with %"},
        {"%d is not ours", {"1"}, "%d is not ours"},
        {"%12x", {"1"}, "%12x"},
        {"é %s ü", {"ж"}, "é ж ü"},
    };
    for (const Case& c : cases) {
        // The pattern is streamed with a failure so the failing row can be told apart from the
        // others.
        EXPECT_EQ(translations::Format(c.pattern, c.arguments), c.expected) << c.pattern;
    }
}

}  // namespace
