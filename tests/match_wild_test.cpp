// Mask matching and the masks string.
#include <gtest/gtest.h>

#include "addfiles/match_wild.h"

namespace {

// A star runs across '/', so "*.c" takes "/src/a.c", but a mask has to cover the text from its
// first byte: "a*" fails on "/src/a.c". Brackets are plain characters, not a set.
TEST(MatchWild, WholePathCaseSensitive) {
    struct Case {
        const char* mask;
        const char* text;
        bool match;
    } cases[] = {
        {"*.c", "/src/a.c", true},      {"*.c", "/src/a.C", false},    {"*.h", "/src/X.H", false},
        {"*.c", "/src/a.cpp", false},   {"*.cpp", "/src/a.cpp", true}, {"a*", "/src/a.c", false},
        {"/src/?.c", "/src/b.c", true}, {"/src/?.c", "/src/bb.c", false}, {"*", "", true},
        {"", "", true},                 {"", "x", false},              {"*a*b*c", "xaybzc", true},
        {"*a*b*c", "xaybzcd", false},   {"[ab].c", "[ab].c", true},    {"[ab].c", "a.c", false},
        {"*.c", "/a b/\n\xff.c", true}, {"**.c", "/x.c", true},        {"*?", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchWild(c.mask, c.text, true), c.match) << c.mask << " ~ " << c.text;
    }
}

// The last argument switches the leading dot rule: with true, "*.c" refuses ".c" while ".*" takes
// it, because that mask spells the dot itself.
TEST(MatchWild, LeadingDotIsNotMatchedByAWildcard) {
    EXPECT_FALSE(MatchWild("*.c", ".c", true));
    EXPECT_FALSE(MatchWild("?c", ".c", true));
    EXPECT_TRUE(MatchWild(".*", ".c", true));
    EXPECT_TRUE(MatchWild("*.c", ".c", false));
}

TEST(SplitMasks, SplitsAtSemicolons) {
    using List = std::vector<std::string>;
    EXPECT_EQ(SplitMasks("*.c;*.cpp;*.h"), (List{"*.c", "*.cpp", "*.h"}));
    EXPECT_EQ(SplitMasks("*.c"), (List{"*.c"}));
    EXPECT_EQ(SplitMasks(""), List{});
    // A semicolon at the end adds no empty mask, while two in a row leave one between them.
    EXPECT_EQ(SplitMasks("*.c;"), (List{"*.c"}));
    EXPECT_EQ(SplitMasks("*.c;;*.h"), (List{"*.c", "", "*.h"}));
}

}  // namespace
