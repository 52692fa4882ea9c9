// The chooser's selection rules: the split by '.', the merge with what the
// dialog returned itself, and the initial folder.
#include <gtest/gtest.h>

#include "addfiles/name_list.h"

namespace {

using Names = std::vector<std::string>;

TEST(CollectSelection, NamesWithADotAreFileNames) {
    NameList files, folders;
    EXPECT_EQ(CollectSelection({"src", "a.c", "v1.2", "main", "lib"}, &files, &folders), STATUS_OK);
    EXPECT_EQ(files.names, (Names{"a.c", "v1.2"}));
    EXPECT_EQ(folders.names, (Names{"src", "main", "lib"}));
    EXPECT_EQ(CollectSelection({}, &files, &folders), STATUS_OK);
    EXPECT_TRUE(files.names.empty());
}

TEST(MergeSelection, DropsWhatTheDialogReturnedItself) {
    struct Case {
        Names selected;
        Names own;
        Names merged;
    } cases[] = {
        {{"one", "two", "a.c"}, {"a.c"}, {"one", "two"}},
        {{"one", "two"}, {}, {"one", "two"}},
        {{}, {}, {}},
        {{"main"}, {"main.c"}, {}},           // a file shown without its extension
        {{"main"}, {"main.c.bak"}, {"main"}},  // the rest after the dot holds another dot
        {{"main"}, {"main."}, {}},
        {{"Main"}, {"main.c"}, {"Main"}},      // case matters
        {{"a.c", "a"}, {"a.c"}, {"a"}},        // one entry absorbs one name
        {{"v1.2", "src"}, {}, {"v1.2", "src"}},  // file names come first
        {{"src", "v1.2"}, {}, {"v1.2", "src"}},
    };
    for (const Case& c : cases) {
        NameList files, folders;
        CollectSelection(c.selected, &files, &folders);
        EXPECT_EQ(MergeSelection(&files, &folders, c.own), c.merged);
        EXPECT_TRUE(files.names.empty());
        EXPECT_TRUE(folders.names.empty());
    }
}

TEST(NormalizeInitialDir, RunsOfSlashes) {
    struct Case {
        const char* dir;
        const char* expected;
    } cases[] = {
        {"/home//u///src//", "/home/u/src/"}, {"//server//share", "//server/share"},
        {"///x", "//x"},                      {"", ""},
        {"/", "/"},                           {"rel/a", "rel/a"},
        {"a\\\\b", "a\\\\b"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeInitialDir(c.dir), c.expected) << c.dir;
}

}  // namespace
