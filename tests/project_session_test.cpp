// What the desktop program holds of its project beyond the rows: the
// unsaved-changes and recovery rules, whether History is offered, and the
// folders and files a selection of rows stands for.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/tree_sort.h"
#include "session/project_session.h"
#include "tests/support/git_repo.h"
#include "tests/support/scratch_dir.h"

namespace {

// Builds small trees from literal paths and checks what the session and path functions answer
// about them. Project inserts the files and then sorts the tree by name, so tests ask At for a row
// by its path instead of relying on a fixed position. A session is given only a pointer to a tree,
// so one session can be moved from project to project within a test.
void Insert(ProjectTree* tree, const std::string& path) {
    FileStats record{1, 1, 1, 0, strdup(path.c_str()), StatsRatio(0, 1)};
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // with the path missing.
    ASSERT_EQ(TreeInsert(tree, &record), TREE_OK);
}

// A project of `files` in name order; its entries found by path.
struct Project {
    ProjectTree tree;
    explicit Project(const std::vector<std::string>& files) {
        for (const std::string& file : files) Insert(&tree, file);
        TreeSort(&tree, ORDER_ASCENDING, KEY_NAME);
    }
    ~Project() { TreeClear(&tree); }
    uint32_t At(const std::string& path) {
        std::string scratch;
        for (uint32_t i = 0; i < TreeCount(&tree); ++i) {
            const char* name = TreePathAt(&tree, i, &scratch);
            // Comparing a std::string with a null pointer is undefined, so a row without a path is
            // skipped first.
            if (name != nullptr && path == name) return i;
        }
        // Marks the test failed but lets it go on, with row 0 standing in for the path not found.
        ADD_FAILURE() << path;
        return 0;
    }
};

// Listed in the order the sorted tree gives them, since one test compares this whole list with the
// result directly.
const std::vector<std::string> kFiles = {"/w/a.c", "/w/src/b.c", "/w/src/deep/c.h", "/w/src/deep/d.c"};

TEST(ProjectSession, ChangesAreKeptAndRecoveredUnderTheirName) {
    Project p(kFiles);
    ProjectSession session;
    session.tree = &p.tree;
    EXPECT_FALSE(SessionNeedsKeeping(session));
    session.changed = true;
    EXPECT_TRUE(SessionNeedsKeeping(session));
    EXPECT_EQ(SessionKeptName(session, "/p/k.qvp"), "/p/k.qvp");

    SessionRecovered(&session, "/p/kernel.qvp");
    EXPECT_TRUE(session.changed);
    // With no name passed in, the recovered one is used; the next check shows that a passed name
    // wins over it.
    EXPECT_EQ(SessionKeptName(session, ""), "/p/kernel.qvp") << "a recovered project keeps the name it had";
    EXPECT_EQ(SessionKeptName(session, "/p/saved.qvp"), "/p/saved.qvp");
    SessionSettled(&session);
    EXPECT_FALSE(session.changed);
    // Settling drops the recovered name as well as the changed mark.
    EXPECT_EQ(SessionKeptName(session, ""), "");

    Project empty({});
    session.tree = &empty.tree;
    session.changed = true;
    EXPECT_FALSE(SessionNeedsKeeping(session)) << "no rows, nothing to keep";
}

TEST(ProjectSession, HistoryChartsTheSelectedFoldersOrTheBase) {
    Project p(kFiles);
    // With nothing selected the answer is /w, the deepest folder holding all four files, and not
    // the tree's top row "/".
    EXPECT_EQ(HistoryFolders(&p.tree, {}), (std::vector<std::string>{"/w"}));
    // A file stands for its folder; each folder once, in the selection's order.
    EXPECT_EQ(HistoryFolders(&p.tree, {p.At("/w/src/deep/d.c"), p.At("/w/src"), p.At("/w/src/deep/c.h")}),
              (std::vector<std::string>{"/w/src/deep", "/w/src"}));
    Project none({});
    EXPECT_TRUE(HistoryFolders(&none.tree, {}).empty());
}

TEST(ProjectSession, FunctionsReadTheSelectedFilesAndThoseBelowSelectedFolders) {
    Project p(kFiles);
    EXPECT_EQ(FunctionFilePaths(&p.tree, {}), kFiles);
    // The result follows the rows, not the selection: the folder is picked first, yet a.c leads.
    EXPECT_EQ(FunctionFilePaths(&p.tree, {p.At("/w/src/deep"), p.At("/w/a.c")}),
              (std::vector<std::string>{"/w/a.c", "/w/src/deep/c.h", "/w/src/deep/d.c"}));
    EXPECT_EQ(FunctionFilePaths(&p.tree, {p.At("/w/src/b.c")}), (std::vector<std::string>{"/w/src/b.c"}));
}

TEST(ProjectSession, UnreadFilesLeaveOutTheFolders) {
    std::vector<CountedItem> failed(3);
    failed[0].kind = ITEM_FILE;
    failed[0].path = "/w/x.c";
    failed[1].kind = ITEM_NOTE;
    failed[1].path = "/w/locked";
    failed[2].kind = ITEM_FILE;
    failed[2].path = "/w/y.c";
    EXPECT_EQ(UnreadFilePaths(failed), (std::vector<std::string>{"/w/x.c", "/w/y.c"}));
}

TEST(ProjectSession, HistoryIsOfferedInsideAWorkTreeAndTheAnswerIsKept) {
    ScratchDir dir;
    dir.Write("repo/src/a.c", "int a;\n");
    dir.Write("plain/b.c", "int b;\n");
    Git(dir.path() + "/repo", "init -q");
    CommitAll(dir.path() + "/repo", "one", 1);
    Project inRepo({dir.path() + "/repo/src/a.c"});
    ProjectSession session;
    session.tree = &inRepo.tree;
    EXPECT_TRUE(SessionInWorkTree(&session));
    EXPECT_EQ(session.historyBase, dir.path() + "/repo/src");
    Project outside({dir.path() + "/plain/b.c"});
    // The same session has just answered true, so an answer kept for the former tree must not be
    // given for this one.
    session.tree = &outside.tree;
    EXPECT_FALSE(SessionInWorkTree(&session));
    Project none({});
    session.tree = &none.tree;
    EXPECT_FALSE(SessionInWorkTree(&session));
}

}  // namespace
