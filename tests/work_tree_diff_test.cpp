// What a work tree changed since a revision: the files the index proves
// unchanged, which a gate reads on neither side, and nothing it cannot prove.
#include <gtest/gtest.h>
#include <string>
#include <sys/time.h>
#include <unistd.h>

#include "gitrev/work_tree_diff.h"
#include "tests/support/git_repo.h"
#include "tests/support/scratch_dir.h"

namespace {

// Commits a set of small files in a scratch repository, changes most of them in different ways,
// then compares what DiffWorkTree reports against HEAD with a table of expected answers. Every
// change is made before the diff is taken. Renames are checked apart from the unchanged set, and a
// second call with the flag off reuses the same diff object.
TEST(WorkTreeDiff, UnchangedOnlyWhereTheIndexProvesIt) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    for (const char* name : {"same.c", "touched.c", "edited.c", "staged.c", "removed.c", "renamed.c", "told.c",
                             "target.c"}) {
        const std::string file = name;
        // Cutting off ".c" names the function after its file, so "same.c" holds "int same(void) {
        // return 1; }". No two files share content, so now.c can match only renamed.c exactly.
        root.Write("repo/" + file, "int " + file.substr(0, file.size() - 2) + "(void) { return 1; }\n");
    }
    ASSERT_EQ(symlink("target.c", (repo + "/link.c").c_str()), 0);
    CommitAll(repo, "one", 0);
    // These are the bytes already committed, so only the file's times can differ.
    root.Write("repo/touched.c", "int touched(void) { return 1; }\n");
    ASSERT_EQ(utimes((repo + "/touched.c").c_str(), nullptr), 0);
    // Only one digit differs from the commit, so the size is the same and cannot give the edit
    // away.
    root.Write("repo/edited.c", "int edited(void) { return 2; }\n");
    root.Write("repo/staged.c", "int staged(void) { return 2; }\n");
    Git(repo, "add staged.c");
    remove((repo + "/removed.c").c_str());
    Git(repo, "mv renamed.c now.c");
    Git(repo, "update-index --assume-unchanged told.c");
    root.Write("repo/untracked.c", "int un;\n");

    WorkTree work;
    RevError error;
    ASSERT_EQ(OpenWorkTree(repo, &work, &error), REV_OK);
    Revision revision;
    ASSERT_EQ(ResolveRevision(work, "HEAD", &revision, &error), REV_OK);
    WorkTreeDiff diff;
    ASSERT_EQ(DiffWorkTree(work, revision, true, &diff, &error), REV_OK);
    EXPECT_TRUE(diff.read);
    struct Case {
        const char* name;
        bool unchanged;
    };
    const Case cases[] = {
        {"same.c", true},       {"touched.c", true},  // stat differs, content hashed
        {"target.c", true},     {"edited.c", false},   {"staged.c", false}, {"removed.c", false},
        {"renamed.c", false},   {"now.c", false},     {"told.c", false},   // git would not look
        {"link.c", false},      // its target could change without it
        {"untracked.c", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorkTreeFilesHold(diff.unchanged, work.root + "/" + c.name), c.unchanged) << c.name;
    }
    // The count catches a path outside the table; the three are same.c, touched.c and target.c.
    EXPECT_EQ(diff.unchanged.names.size(), 3u);
    ASSERT_EQ(diff.renames.size(), 1u);
    // The key is the new path and the value the old one.
    EXPECT_EQ(diff.renames.begin()->first, work.root + "/now.c");
    EXPECT_EQ(diff.renames.begin()->second, work.root + "/renamed.c");

    // Without asking, only the renames.
    ASSERT_EQ(DiffWorkTree(work, revision, false, &diff, &error), REV_OK);
    // The first call left three names in this object, so they must not survive the second.
    EXPECT_TRUE(diff.unchanged.names.empty());
    EXPECT_EQ(diff.renames.size(), 1u);
}

}  // namespace
