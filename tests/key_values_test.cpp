// Settings as key=value lines after the header.
#include "config/key_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using config::Assignment;
using config::LineList;

// The first three lines are the header and are never searched, so key=header is passed over. The
// first match after the header wins. "ke" does not match "key", and a one-line list has nothing
// after its header.
TEST(KeyValues, FindsTheFirstValueAfterTheHeader) {
    const LineList lines{u"key=header", u"b", u"c", u"other=1", u"key=first", u"key=second"};
    EXPECT_EQ(config::FindValue(lines, u"key"), u"first");
    EXPECT_EQ(config::FindValue(lines, u"other"), u"1");
    EXPECT_FALSE(config::FindValue(lines, u"ke").has_value());
    EXPECT_FALSE(config::FindValue(LineList{u"key=1"}, u"key").has_value());
}

// One scenario: the starting lines, the assignments applied in order, and the lines expected
// afterwards.
struct AssignCase {
    const char* name;
    LineList lines;
    std::vector<Assignment> assignments;
    LineList assigned;
};

// Each assignment rewrites every line past the header that has its key, or appends the key when it
// is missing. In a list shorter than the header, appended lines fall inside the header, so each
// later assignment appends again, giving three new lines.
TEST(KeyValues, AssignmentsApplyInOrderToEveryLineWithTheirKey) {
    const AssignCase cases[] = {
        {"every duplicate, the last assignment winning",
         {u"h1", u"h2", u"h3", u"dup=1", u"x=1", u"dup=2"},
         {{u"dup", u"a"}, {u"x", u"b"}, {u"dup", u"c"}},
         {u"h1", u"h2", u"h3", u"dup=c", u"x=b", u"dup=c"}},
        {"never in the header",
         {u"dup=0", u"h2", u"h3", u"dup=1"},
         {{u"dup", u"a"}},
         {u"dup=0", u"h2", u"h3", u"dup=a"}},
        {"a missing key appended once, then assigned again",
         {u"h1", u"h2", u"h3"},
         {{u"new", u"1"}, {u"x", u"2"}, {u"new", u"3"}},
         {u"h1", u"h2", u"h3", u"new=3", u"x=2"}},
        {"a key appended into a short header is not found there again",
         {u"h1"},
         {{u"new", u"1"}, {u"new", u"2"}, {u"new", u"3"}},
         {u"h1", u"new=1", u"new=2", u"new=3"}},
        {"a value holding '='",
         {u"h1", u"h2", u"h3", u"k=a=b"},
         {{u"k", u"c=d"}},
         {u"h1", u"h2", u"h3", u"k=c=d"}},
    };
    for (const AssignCase& c : cases) {
        // The scenario's name tells which case failed.
        EXPECT_EQ(config::Assign(c.lines, c.assignments), c.assigned) << c.name;
    }
}

}  // namespace
