// Making typed paths absolute and clean.
#include <gtest/gtest.h>

#include "addfiles/clean_path.h"

namespace {

// Checks cleaned paths against a fixed base, /home/u: relative paths join it, absolute ones ignore
// it, climbing past the root stops at "/", and an empty path stays empty.
TEST(CleanPath, AbsoluteAndLexicallyClean) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"src", "/home/u/src"},          {"./src/", "/home/u/src"},     {"src//a.c", "/home/u/src/a.c"},
        {"../x", "/home/x"},             {"../../../..", "/"},          {".", "/home/u"},
        {"/", "/"},                      {"//a///b/", "/a/b"},          {"/a/./b/../c", "/a/c"},
        {"a b/\"q\"/\n", "/home/u/a b/\"q\"/\n"}, {"...", "/home/u/..."}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanPath(c.path, "/home/u"), c.expected) << c.path;
}

TEST(CleanPath, WorkingDirectoryIsAbsolute) {
    std::string cwd = WorkingDirectory();
    ASSERT_FALSE(cwd.empty());
    EXPECT_EQ(cwd[0], '/');
    // Both sides reduce to the cleaned working directory, so the check holds even if cwd itself is
    // not in clean form.
    EXPECT_EQ(CleanPath(".", cwd), CleanPath(cwd, "/"));
}

}  // namespace
