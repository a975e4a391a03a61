/*
 * Tests PluralRule::Parse on gettext's Plural-Forms grammar. It checks the form FormFor gives for
 * a count under C precedence, associativity, short circuits and unsigned arithmetic. It also
 * checks the strings Parse refuses and the rule of a default-constructed PluralRule.
 */
#include "translations/plural_rule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using translations::PluralRule;

TEST(PluralRule, ReadsGettextsGrammar) {
    struct Case {
        const char* plural_forms;
        std::uint64_t count;
        std::uint64_t expected;
    };
    // The precedence rows hold worked numbers. 1 + 2 * 3 is 7, so * binds tighter than +. 8 - 4 -
    // 2 is 2 and 64 / 8 / 2 is 4, so operators group from the left. 17 % 5 * 2 is 4, since % and *
    // share a level. With n = 0, n - 1 wraps to the largest unsigned value, which is above 5.
    const Case cases[] = {
        {"nplurals=1; plural=0;", 7, 0},
        {"nplurals=2; plural=n != 1;", 1, 0},
        {"nplurals=2; plural=(n != 1);", 0, 1},
        {"nplurals=2; plural=(n > 1);", 1, 0},
        {"nplurals=2; plural=(n > 1);", 2, 1},
        {"nplurals = 2 ; plural = n>=2 ;", 2, 1},
        {"nplurals=3; plural=n<=1 ? 0 : n<5 ? 1 : 2;", 3, 1},
        {"nplurals=3; plural=n<=1 ? 0 : n<5 ? 1 : 2;", 5, 2},
        // Precedence and association as in C.
        {"nplurals=9; plural=1 + 2 * 3;", 0, 7},
        {"nplurals=9; plural=(1 + 2) * 3;", 0, 9},
        {"nplurals=9; plural=8 - 4 - 2;", 0, 2},
        {"nplurals=9; plural=64 / 8 / 2;", 0, 4},
        {"nplurals=9; plural=17 % 5 * 2;", 0, 4},
        {"nplurals=2; plural=0 || 1 && 0;", 0, 0},
        {"nplurals=2; plural=1 || 0 && 0;", 0, 1},
        {"nplurals=2; plural=!n;", 0, 1},
        {"nplurals=2; plural=!!n;", 5, 1},
        {"nplurals=2; plural=!(n == 3);", 3, 0},
        {"nplurals=2; plural=1 < 2 == 1;", 0, 1},
        {"nplurals=3; plural=n ? n == 1 ? 0 : 1 : 2;", 0, 2},
        {"nplurals=3; plural=n ? n == 1 ? 0 : 1 : 2;", 1, 0},
        {"nplurals=3; plural=n ? n == 1 ? 0 : 1 : 2;", 4, 1},
        // Unsigned arithmetic, as gettext's.
        {"nplurals=2; plural=n - 1 > 5;", 0, 1},
        // A short circuit skips what would not evaluate.
        {"nplurals=2; plural=n == 0 || 10 / n > 2;", 0, 1},
        {"nplurals=2; plural=n != 0 && 10 / n > 2;", 0, 0},
    };
    // ASSERT stops at an unparsable row, so FormFor is never called on an empty optional.
    for (const Case& c : cases) {
        const std::optional<PluralRule> rule = PluralRule::Parse(c.plural_forms);
        ASSERT_TRUE(rule.has_value()) << c.plural_forms;
        EXPECT_EQ(rule->FormFor(c.count), c.expected) << c.plural_forms << " n=" << c.count;
    }
    // FormCount is the stated nplurals even when the expression only ever yields 0.
    EXPECT_EQ(PluralRule::Parse("nplurals=6; plural=0;")->FormCount(), 6u);
}

TEST(PluralRule, RefusesWhatIsNotARule) {
    // 1000 nested parentheses and a chain of 100001 terms, both of which Parse must refuse.
    const std::string deep =
        "nplurals=2; plural=" + std::string(1000, '(') + "n" + std::string(1000, ')') + ";";
    std::string long_chain = "nplurals=2; plural=n";
    for (int i = 0; i < 100000; ++i) {
        long_chain += "+n";
    }
    // The refused strings cover a missing field and an nplurals of 0, n or an expression. They
    // also include unbalanced parentheses, ? without :, an unknown variable, and =, & and unary
    // minus. Last is a constant too large for 64 bits.
    const std::string refused[] = {
        "",
        "nplurals=2;",
        "plural=n != 1;",
        "nplurals=0; plural=0;",
        "nplurals=n; plural=0;",
        "nplurals=1+1; plural=0;",
        "nplurals=2; plural=;",
        "nplurals=2; plural=n !;",
        "nplurals=2; plural=(n != 1;",
        "nplurals=2; plural=n != 1);",
        "nplurals=2; plural=n ? 1;",
        "nplurals=2; plural=m != 1;",
        "nplurals=2; plural=n = 1;",
        "nplurals=2; plural=n & 1;",
        "nplurals=2; plural=-n;",
        "nplurals=2; plural=99999999999999999999999;",
        deep,
        long_chain,
    };
    for (const std::string& plural_forms : refused) {
        // Only the first 60 characters are printed, keeping the long strings out of the failure
        // message.
        EXPECT_FALSE(PluralRule::Parse(plural_forms).has_value()) << plural_forms.substr(0, 60);
    }
}

// English by default: form 0 only for a count of 1, so 0 and 2 both take form 1.
TEST(PluralRule, EnglishByDefault) {
    const PluralRule english;
    EXPECT_EQ(english.FormCount(), 2u);
    EXPECT_EQ(english.FormFor(1), 0u);
    EXPECT_EQ(english.FormFor(0), 1u);
    EXPECT_EQ(english.FormFor(2), 1u);
}

}  // namespace
