// The project tree: paths split at '/', directory totals, duplicates,
// removal with the directories left empty, and the child lookup.
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "model/project_tree.h"
#include "tests/support/scratch_dir.h"

namespace {

int8_t Insert(ProjectTree* tree, const std::string& path, uint64_t size = 0, uint64_t loc = 0,
              uint64_t lloc = 0, uint64_t comml = 0) {
    FileStats record{size, loc, lloc, comml, strdup(path.c_str()), 0.0f};
    return TreeInsert(tree, &record);
}

// The flat list as "D path" / "F path" lines ("D -" for a directory without
// a full path yet), checking that every index is its position.
std::vector<std::string> Entries(ProjectTree* tree) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < TreeCount(tree); ++i) {
        ProjectNode* node = ArrayAt(&tree->nodes, i);
        if (node == nullptr) {
            out.push_back("(empty)");
            continue;
        }
        EXPECT_EQ(node->index, i);
        std::string scratch;
        const char* path = TreeNodePath(node, &scratch);
        out.push_back(std::string(node->type == NODE_DIR ? "D " : "F ") + (path ? path : "-"));
    }
    return out;
}

using Lines = std::vector<std::string>;

TEST(ProjectTree, AbsolutePathMakesSlashTheFirstDirectory) {
    ProjectTree tree;
    EXPECT_EQ(Insert(&tree, "/home/u/a.c"), TREE_OK);
    EXPECT_EQ(Entries(&tree), (Lines{"D /", "D /home", "D /home/u", "F /home/u/a.c"}));
    EXPECT_EQ(tree.root.children.count, 1u);
    EXPECT_STREQ(ArrayAt(&tree.nodes, 0)->name, "/");
    EXPECT_STREQ(ArrayAt(&tree.nodes, 3)->name, "a.c");
    EXPECT_EQ(TreeTypeAt(&tree, 0), NODE_DIR);
    EXPECT_EQ(TreeTypeAt(&tree, 3), NODE_FILE);
    EXPECT_EQ(TreeTypeAt(&tree, 4), TREE_FAILED);
}

TEST(ProjectTree, RelativeFirstSegmentIsItsOwnFullPath) {
    ProjectTree tree;
    EXPECT_EQ(Insert(&tree, "D:/src/a.c"), TREE_OK);
    EXPECT_EQ(Entries(&tree), (Lines{"D D:", "D D:/src", "F D:/src/a.c"}));
}

// Each case starts from an empty tree. A path with an empty segment creates
// nothing: a folder row without a name or path would be a wrong row.
TEST(ProjectTree, OddPaths) {
    struct Case {
        const char* path;
        int8_t result;
        Lines entries;
    } cases[] = {
        {"", TREE_FAILED, {}},
        {"bare.c", TREE_FAILED, {}},
        {"/", TREE_FAILED, {}},
        {"/a.c", TREE_OK, {"D /", "F /a.c"}},
        {"//server/share/f.c", TREE_FAILED, {}},
        {"/x//y.c", TREE_FAILED, {}},
        {"/e/dir/", TREE_FAILED, {}},
        {"/t/x/", TREE_FAILED, {}},
        {"rel/", TREE_FAILED, {}},
        {"a//b.c", TREE_FAILED, {}},
        {"/a b/\"q\"/\n\t\xff.c", TREE_OK, {"D /", "D /a b", "D /a b/\"q\"", "F /a b/\"q\"/\n\t\xff.c"}},
    };
    for (const Case& c : cases) {
        ProjectTree tree;
        EXPECT_EQ(Insert(&tree, c.path), c.result) << c.path;
        EXPECT_EQ(Entries(&tree), c.entries) << c.path;
    }
}

TEST(ProjectTree, BareNameLeavesNoNodeBehind) {
    ProjectTree tree;
    EXPECT_EQ(Insert(&tree, "bare.c"), TREE_FAILED);
    EXPECT_EQ(Insert(&tree, "bare.c"), TREE_FAILED);
    EXPECT_EQ(tree.root.children.count, 0u);
    EXPECT_EQ(TreeCount(&tree), 0u);
}

TEST(ProjectTree, LongSegmentsAreKeptWhole) {
    ProjectTree tree;
    std::string name(255, 'n');
    std::string path = "/" + name + "/" + name + ".c";
    EXPECT_EQ(Insert(&tree, path), TREE_OK);
    EXPECT_EQ(Entries(&tree), (Lines{"D /", "D /" + name, "F " + path}));
}

TEST(ProjectTree, DirectoryTotalsAndRatio) {
    ProjectTree tree;
    Insert(&tree, "D:/src/a.c", 100, 10, 8, 2);
    Insert(&tree, "D:/src/sub/b.h", 50, 5, 4, 1);
    EXPECT_EQ(Entries(&tree), (Lines{"D D:", "D D:/src", "F D:/src/a.c", "D D:/src/sub", "F D:/src/sub/b.h"}));
    FileStats* top = TreeStatsAt(&tree, 0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->size, 150u);
    EXPECT_EQ(top->loc, 15u);
    EXPECT_EQ(top->lloc, 12u);
    EXPECT_EQ(top->comml, 3u);
    EXPECT_FLOAT_EQ(top->ratio, 0.25f);
    EXPECT_EQ(ArrayAt(&tree.nodes, 3)->dirty, 0) << "subdirectories are brought up to date on the way";
    EXPECT_EQ(TreeStatsAt(&tree, 5), nullptr);
}

TEST(ProjectTree, DuplicateKeepsTheFirstCountsAndCaseMatters) {
    ProjectTree tree;
    Insert(&tree, "D:/src/a.c", 100, 10, 8, 2);
    EXPECT_EQ(Insert(&tree, "D:/src/a.c", 1, 1, 1, 1), TREE_OK);
    EXPECT_EQ(TreeCount(&tree), 3u);
    EXPECT_EQ(TreeStatsAt(&tree, 2)->size, 100u);
    Insert(&tree, "d:/SRC/x.c");
    EXPECT_EQ(Entries(&tree), (Lines{"D D:", "D D:/src", "F D:/src/a.c", "D d:", "D d:/SRC", "F d:/SRC/x.c"}));
    EXPECT_EQ(tree.root.children.count, 2u);
}

// A path that runs through a file, or a file path that names a folder, is
// refused and nothing changes: the file keeps its own counts and no row
// gains a child it cannot have.
TEST(ProjectTree, FileAndFolderNeverTakeEachOthersPlace) {
    struct Case {
        const char* second;
        Lines entries;
    } cases[] = {
        {"/p/a/b/c", {"D /", "D /p", "D /p/a", "F /p/a/b"}},
        {"/p/a/b/c/d.c", {"D /", "D /p", "D /p/a", "F /p/a/b"}},
        {"/p/a", {"D /", "D /p", "D /p/a", "F /p/a/b"}},
        {"/p", {"D /", "D /p", "D /p/a", "F /p/a/b"}},
    };
    for (const Case& c : cases) {
        ProjectTree tree;
        ASSERT_EQ(Insert(&tree, "/p/a/b", 100, 10, 8, 2), TREE_OK);
        EXPECT_EQ(Insert(&tree, c.second, 7, 1, 1, 1), TREE_FAILED) << c.second;
        EXPECT_EQ(Entries(&tree), c.entries) << c.second;
        EXPECT_EQ(TreeStatsAt(&tree, 3)->size, 100u) << c.second;
        EXPECT_EQ(TreeStatsAt(&tree, 0)->size, 100u) << c.second;
        EXPECT_EQ(TreeFindPath(&tree, "/p/a/b"), ArrayAt(&tree.nodes, 3)) << c.second;
    }
}

TEST(ProjectTree, CountsAndTotalsHoldSixtyFourBits) {
    ProjectTree tree;
    const uint64_t fiveGiB = 5ull << 30;
    Insert(&tree, "/big/a.c", fiveGiB, 3000000000u, 2500000000u, 2000000000u);
    Insert(&tree, "/big/b.c", fiveGiB, 3000000000u, 2500000000u, 2000000000u);
    EXPECT_EQ(TreeStatsAt(&tree, 2)->size, fiveGiB);
    const FileStats* top = TreeStatsAt(&tree, 0);
    EXPECT_EQ(top->size, 2 * fiveGiB);
    EXPECT_EQ(top->loc, 6000000000u);
    EXPECT_EQ(top->lloc, 5000000000u);
    EXPECT_EQ(top->comml, 4000000000u);
    EXPECT_FLOAT_EQ(top->ratio, 0.8f);
}

TEST(ProjectTree, SixthEntryGrowsTheListByFive) {
    ProjectTree tree;
    Insert(&tree, "/a/b/c/d.c");
    EXPECT_EQ(tree.nodes.capacity, 5u);
    Insert(&tree, "/a/b/c/e.c");
    EXPECT_EQ(tree.nodes.count, 6u);
    EXPECT_EQ(tree.nodes.capacity, 10u);
}

TEST(ProjectTree, RemovalTakesEmptyDirectoriesAlong) {
    ProjectTree tree;
    for (const char* p : {"D:/p/a.c", "D:/p/q/b.c", "D:/p/q/r/c.c", "D:/z/d.c", "D:/z/e.c"}) Insert(&tree, p);
    auto indexOf = [&](const std::string& path) {
        for (uint32_t i = 0; i < TreeCount(&tree); ++i) {
            FileStats* s = TreeStatsAt(&tree, i);
            std::string scratch;
            const char* p = TreePathAt(&tree, i, &scratch);
            if (s != nullptr && p != nullptr && path == p) return i;
        }
        ADD_FAILURE() << path;
        return 0u;
    };
    uint32_t before = TreeCount(&tree);
    EXPECT_EQ(TreeRemoveAt(&tree, indexOf("D:/p/q/r/c.c")), TREE_OK);
    EXPECT_EQ(TreeCount(&tree), before) << "cells are only emptied";
    TreeCompact(&tree);
    EXPECT_EQ(Entries(&tree), (Lines{"D D:", "D D:/p", "F D:/p/a.c", "D D:/p/q", "F D:/p/q/b.c", "D D:/z",
                                     "F D:/z/d.c", "F D:/z/e.c"}));
    uint32_t z = indexOf("D:/z");
    uint32_t dFile = indexOf("D:/z/d.c");
    EXPECT_EQ(TreeRemoveAt(&tree, z), TREE_OK);
    EXPECT_EQ(TreeRemoveAt(&tree, dFile), TREE_OK) << "an entry that went with an earlier removal";
    EXPECT_EQ(TreeRemoveAt(&tree, TreeCount(&tree)), TREE_FAILED);
    TreeCompact(&tree);
    EXPECT_EQ(Entries(&tree), (Lines{"D D:", "D D:/p", "F D:/p/a.c", "D D:/p/q", "F D:/p/q/b.c"}));
    TreeRemoveAt(&tree, indexOf("D:/p/q/b.c"));
    TreeCompact(&tree);
    EXPECT_EQ(Entries(&tree), (Lines{"D D:", "D D:/p", "F D:/p/a.c"}));
    EXPECT_EQ(TreeStatsAt(&tree, 0)->size, 0u);
    TreeRemoveAt(&tree, indexOf("D:/p/a.c"));
    TreeCompact(&tree);
    EXPECT_EQ(TreeCount(&tree), 0u);
    EXPECT_EQ(tree.nodes.items, nullptr);
    EXPECT_EQ(tree.nodes.capacity, 0u);
    EXPECT_EQ(tree.root.children.count, 0u);
    EXPECT_EQ(Insert(&tree, "D:/p/a.c"), TREE_OK) << "a removed path can come back";
    EXPECT_EQ(TreeCount(&tree), 3u);
}

TEST(ProjectTree, ClearEmptiesAndTheTreeIsReusable) {
    ProjectTree tree;
    Insert(&tree, "/a/b.c");
    Insert(&tree, "/x/y/");
    EXPECT_EQ(TreeClear(&tree), 0);
    EXPECT_EQ(TreeCount(&tree), 0u);
    EXPECT_EQ(tree.root.children.count, 0u);
    EXPECT_EQ(Insert(&tree, "/a/b.c"), TREE_OK);
    EXPECT_EQ(TreeCount(&tree), 3u);
}

TEST(ProjectTree, AddFileCountsAndRecountFollowsTheDisk) {
    ScratchDir dir;
    std::string a = dir.Write("src/a.c", "int a; // x\n");
    std::string b = dir.Write("src/b.c", "int b;\nint c;\n");
    ProjectTree tree;
    EXPECT_EQ(TreeAddFile(&tree, a.c_str()), TREE_OK);
    EXPECT_EQ(TreeAddFile(&tree, b.c_str()), TREE_OK);
    EXPECT_EQ(TreeAddFile(&tree, (dir.path() + "/missing.c").c_str()), TREE_FAILED);
    EXPECT_EQ(TreeAddFile(&tree, dir.path().c_str()), TREE_FAILED) << "a folder cannot be counted";
    uint32_t count = TreeCount(&tree);
    uint32_t srcIndex = count - 3;
    EXPECT_EQ(TreeStatsAt(&tree, srcIndex)->loc, 3u);
    dir.Write("src/b.c", "int b;\nint c;\nint d;\n");
    remove(a.c_str());
    EXPECT_EQ(TreeRecountAll(&tree), 0);
    EXPECT_EQ(TreeCount(&tree), count) << "a file gone from disk keeps its entry";
    EXPECT_EQ(ArrayAt(&tree.nodes, srcIndex)->dirty, 1);
    EXPECT_EQ(TreeStatsAt(&tree, count - 2)->size, 0u);
    EXPECT_EQ(TreeStatsAt(&tree, count - 1)->loc, 3u);
    EXPECT_EQ(TreeStatsAt(&tree, srcIndex)->loc, 3u);
    EXPECT_EQ(TreeStatsAt(&tree, 0)->size, 21u);
}

// The child lookup must find exactly what the linear search of a
// directory's children finds, through inserts and removals; the index holds
// the children of the folders that outgrew two, and only those.
TEST(ProjectTree, ChildIndexAgreesWithLinearSearch) {
    std::mt19937 rng(7);
    ProjectTree tree;
    const char* names[] = {"a", "b", "A", "ab", "a.c", "b.c", "\xe9", "x y"};
    for (int round = 0; round < 2000; ++round) {
        if (rng() % 4 == 0 && TreeCount(&tree) > 0) {
            TreeRemoveAt(&tree, rng() % TreeCount(&tree));
            TreeCompact(&tree);
        } else {
            std::string path;
            int depth = 1 + rng() % 4;
            for (int d = 0; d < depth; ++d) path += std::string("/") + names[rng() % 8];
            Insert(&tree, path + ".c");
        }
    }
    size_t indexed = 0;
    for (uint32_t i = 0; i < TreeCount(&tree); ++i) {
        ProjectNode* node = ArrayAt(&tree.nodes, i);
        ProjectNode* parent = node->parent;
        EXPECT_EQ(FindChild(&parent->children, node->name, strlen(node->name)), node);
        EXPECT_EQ(TreeChild(&tree, parent, node->name), node);
        EXPECT_EQ(tree.children.Find(parent, node->name), parent->indexed != 0 ? node : nullptr);
        if (parent->indexed == 0) {
            EXPECT_LE(parent->children.count, 2u);
        }
        indexed += parent->indexed;
    }
    EXPECT_GT(indexed, 0u);
    EXPECT_EQ(tree.children.Size(), indexed);
}

// The child index on its own, through growth and many removals (each
// moves later slots back): every node held is found, none dropped is.
TEST(ChildIndex, FindsWhatItHoldsThroughRemovals) {
    std::mt19937 rng(11);
    std::vector<ProjectNode> nodes(6000);
    std::vector<std::string> names(nodes.size());
    ProjectNode parents[3] = {};
    ChildIndex index;
    for (size_t i = 0; i < nodes.size(); ++i) {
        names[i] = "n" + std::to_string(i / 3);
        nodes[i].parent = &parents[i % 3];
        nodes[i].name = &names[i][0];
        ASSERT_TRUE(index.Insert(&nodes[i]));
    }
    std::vector<bool> held(nodes.size(), true);
    for (int round = 0; round < 4000; ++round) {
        size_t i = rng() % nodes.size();
        if (held[i]) {
            index.Erase(&nodes[i]);
        } else {
            ASSERT_TRUE(index.Insert(&nodes[i]));
        }
        held[i] = !held[i];
    }
    size_t count = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(index.Find(nodes[i].parent, names[i]), held[i] ? &nodes[i] : nullptr) << i;
        count += held[i];
    }
    EXPECT_EQ(index.Size(), count);
}

}  // namespace
