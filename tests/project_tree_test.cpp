// The project tree: paths split at '/', directory totals, duplicates,
// removal with the directories left empty, and the child lookup.
#include <algorithm>
#include <map>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "model/project_tree.h"
#include "model/tree_place.h"
#include "model/tree_sort.h"
#include "tests/support/scratch_dir.h"

namespace {

int8_t Insert(ProjectTree* tree, const std::string& path, uint64_t size = 0, uint64_t loc = 0,
              uint64_t lloc = 0, uint64_t comml = 0) {
    FileStats record{size, loc, lloc, comml, strdup(path.c_str()), 0.0f};
    return TreeInsert(tree, &record);
}

// The flat list as "D path" / "F path" lines ("D -" for a directory without
// a full path yet), checking that every entry's place is its position.
std::vector<std::string> Entries(ProjectTree* tree) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < TreeCount(tree); ++i) {
        ProjectNode* node = ArrayAt(&tree->nodes, i);
        if (node == nullptr) {
            out.push_back("(empty)");
            continue;
        }
        EXPECT_EQ(PlaceIndex(tree, TreePlaceAt(tree, i)), i);
        std::string scratch;
        const char* path = TreePathAt(tree, i, &scratch);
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

// A total past 2^64-1 stops there rather than wrap to a small number.
TEST(ProjectTree, TotalsStopAtTheLargestCount) {
    ProjectTree tree;
    Insert(&tree, "/big/a.c", UINT64_MAX, UINT64_MAX, 1, UINT64_MAX - 1);
    Insert(&tree, "/big/b.c", UINT64_MAX, 1, 1, 1);
    const FileStats* top = TreeStatsAt(&tree, 0);
    EXPECT_EQ(top->size, UINT64_MAX);
    EXPECT_EQ(top->loc, UINT64_MAX);
    EXPECT_EQ(top->lloc, 2u);
    EXPECT_EQ(top->comml, UINT64_MAX);
}

TEST(ProjectTree, SixthEntryGrowsTheListByFive) {
    ProjectTree tree;
    Insert(&tree, "/a/b/c/d.c");
    EXPECT_EQ(tree.nodes.capacity, 5u);
    Insert(&tree, "/a/b/c/e.c");
    EXPECT_EQ(tree.nodes.count, 6u);
    EXPECT_EQ(tree.nodes.capacity, 10u);
    // Past ten cells a list grows by half of itself, so a folder of many
    // entries is copied a few times, not once every five entries.
    std::vector<uint32_t> capacities = {tree.nodes.capacity};
    for (int i = 0; i < 60; ++i) {
        Insert(&tree, "/a/b/c/f" + std::to_string(i) + ".c");
        if (tree.nodes.capacity != capacities.back()) capacities.push_back(tree.nodes.capacity);
    }
    EXPECT_EQ(capacities, (std::vector<uint32_t>{10, 15, 22, 33, 49, 73}));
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
        if (node->index != i) continue;  // a chain's folder above its lowest: the node is seen there
        ProjectNode* parent = node->parent;
        EXPECT_EQ(FindChild(&parent->children, node->name, strlen(node->name)), node);
        // A chain of folders is found by its first one.
        EXPECT_EQ(TreeChild(&tree, parent, NodeSegment(node, 0)), node);
        EXPECT_EQ(tree.children.Find(parent, NodeSegment(node, 0)), parent->indexed != 0 ? node : nullptr);
        if (parent->indexed == 0) {
            EXPECT_LE(parent->children.count, 2u);
        }
        indexed += parent->indexed;
    }
    EXPECT_GT(indexed, 0u);
    EXPECT_EQ(tree.children.Size(), indexed);
}

// A folder that holds only the next is kept with it in one node: through
// random inserts (paths that leave a chain at any of its folders, or end
// below it), removals of any entry (a folder inside a chain too) and sorts,
// the flat list must read exactly as a plain list of every folder and file
// kept by the rules alone: each entry after the folders above it, a removal
// taking what is below and the folders it leaves empty.
class PlainList {
public:
    void Insert(const std::string& path, uint64_t loc) {
        std::vector<std::string> folders;
        for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
            folders.push_back(path.substr(0, slash));
        }
        if (path[0] == '/') folders.insert(folders.begin(), "/");
        if (folders.empty()) return;  // a bare name
        for (const std::string& folder : folders) {
            if (m_type.count(folder) != 0 && m_type[folder] == 'F') return;
        }
        if (m_type.count(path) != 0) return;  // a folder's place, or the file kept with its first counts
        for (const std::string& folder : folders) {
            if (m_type.count(folder) == 0) Add(folder, 'D', 0);
        }
        Add(path, 'F', loc);
    }
    void Remove(size_t at) {
        std::string gone = m_order[at];
        for (;;) {
            const std::string below = gone == "/" ? "/" : gone + "/";
            std::vector<std::string> kept;
            for (const std::string& p : m_order) {
                if (p == gone || p.compare(0, below.size(), below) == 0) {
                    m_type.erase(p);
                    m_loc.erase(p);
                } else {
                    kept.push_back(p);
                }
            }
            m_order = kept;
            const std::string parent = Parent(gone);
            if (parent.empty() || HasChildren(parent)) return;
            gone = parent;
        }
    }
    // A stable sort of the list by the key of each entry.
    template <typename Less>
    void Sort(Less less) {
        std::stable_sort(m_order.begin(), m_order.end(), less);
    }
    uint64_t Loc(const std::string& path) const {
        if (m_type.at(path) == 'F') return m_loc.at(path);
        uint64_t total = 0;
        const std::string below = path == "/" ? "/" : path + "/";
        for (const auto& [p, loc] : m_loc) {
            if (p.compare(0, below.size(), below) == 0) total += loc;
        }
        return total;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const std::string& p : m_order) out.push_back(std::string(1, m_type.at(p)) + " " + p + " " + std::to_string(Loc(p)));
        return out;
    }
    size_t Size() const { return m_order.size(); }

private:
    void Add(const std::string& path, char type, uint64_t loc) {
        m_order.push_back(path);
        m_type[path] = type;
        if (type == 'F') m_loc[path] = loc;
    }
    static std::string Parent(const std::string& path) {
        if (path == "/") return "";
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos) return "";
        return slash == 0 ? "/" : path.substr(0, slash);
    }
    bool HasChildren(const std::string& folder) const {
        for (const std::string& p : m_order) {
            if (p != folder && Parent(p) == folder) return true;
        }
        return false;
    }

    std::vector<std::string> m_order;       // the entries, in list order
    std::map<std::string, char> m_type;     // 'D' or 'F' per entry
    std::map<std::string, uint64_t> m_loc;  // per file
};

std::vector<std::string> TreeLines(ProjectTree* tree) {
    std::vector<std::string> out;
    std::string scratch;
    for (uint32_t i = 0; i < TreeCount(tree); ++i) {
        EXPECT_EQ(PlaceIndex(tree, TreePlaceAt(tree, i)), i);
        out.push_back(std::string(TreeTypeAt(tree, i) == NODE_DIR ? "D " : "F ") + TreePathAt(tree, i, &scratch) + " " +
                      std::to_string(TreeStatsAt(tree, i)->loc));
    }
    return out;
}

TEST(ProjectTree, ChainsOfFoldersListAsPlainFolders) {
    std::mt19937 rng(20261217);
    const char* segments[] = {"a", "b", "A", "a.c"};
    for (int round = 0; round < 60; ++round) {
        ProjectTree tree;
        PlainList plain;
        for (int step = 0; step < 120; ++step) {
            const int what = static_cast<int>(rng() % 10);
            if (what < 6 || plain.Size() == 0) {
                std::string path = rng() % 3 == 0 ? "" : "/";
                const int depth = 1 + static_cast<int>(rng() % 9);
                for (int d = 0; d < depth; ++d) path += std::string(d == 0 ? "" : "/") + segments[rng() % 4];
                if (rng() % 2 == 0) path += ".c";
                const uint64_t loc = rng() % 7;
                plain.Insert(path, loc);
                Insert(&tree, path, 0, loc);
            } else if (what < 8) {
                const uint32_t at = static_cast<uint32_t>(rng() % plain.Size());
                plain.Remove(at);
                TreeRemoveAt(&tree, at);
                TreeCompact(&tree);
            } else {
                const bool byName = rng() % 2 == 0;
                if (byName) {
                    plain.Sort([](const std::string& a, const std::string& b) { return CompareNoCase(a.c_str(), b.c_str()) < 0; });
                    TreeSort(&tree, ORDER_ASCENDING, KEY_NAME);
                } else {
                    plain.Sort([&plain](const std::string& a, const std::string& b) { return plain.Loc(a) < plain.Loc(b); });
                    TreeSort(&tree, ORDER_ASCENDING, KEY_LOC);
                }
            }
            ASSERT_EQ(TreeLines(&tree), plain.Lines()) << "round " << round << " step " << step;
        }
    }
}

// A run of folders longer than one node can stand for is several nodes,
// and a path that leaves it in the second node splits that one.
TEST(ProjectTree, ARunLongerThanANodeHolds) {
    ProjectTree tree;
    const uint32_t depth = kMostLevels + 100;
    std::string folders;
    for (uint32_t i = 0; i < depth; ++i) folders += "/d";
    ASSERT_EQ(Insert(&tree, folders + "/f.c", 0, 3), TREE_OK);
    const std::string inner = folders.substr(0, 2 * (kMostLevels + 50));
    ASSERT_EQ(Insert(&tree, inner + "/g.c", 0, 4), TREE_OK);
    EXPECT_EQ(TreeCount(&tree), 1 + depth + 2);
    std::string scratch;
    for (uint32_t level : {1u, kMostLevels, kMostLevels + 1, kMostLevels + 50, depth}) {
        EXPECT_EQ(std::string(TreePathAt(&tree, level, &scratch)), folders.substr(0, 2 * level)) << level;
        EXPECT_EQ(TreeStatsAt(&tree, level)->loc, level <= kMostLevels + 50 ? 7u : 3u) << level;
    }
    EXPECT_EQ(TreeFindPlace(&tree, inner.c_str()), TreePlaceAt(&tree, kMostLevels + 50));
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
