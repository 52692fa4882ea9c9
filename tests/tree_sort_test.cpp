// Sorting the flat list: keys, orders, the tie rules, and the fast sort
// against the plain insertion sort.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "model/tree_place.h"
#include "model/tree_sort.h"

namespace {

void Insert(ProjectTree* tree, const std::string& path, uint64_t size, uint64_t loc, uint64_t lloc,
            uint64_t comml) {
    FileStats record{size, loc, lloc, comml, strdup(path.c_str()), StatsRatio(comml, lloc)};
    ASSERT_EQ(TreeInsert(tree, &record), TREE_OK);
}

// The flat list by name; checks that indices follow positions.
std::vector<std::string> Order(ProjectTree* tree) {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < TreeCount(tree); ++i) {
        ProjectNode* node = ArrayAt(&tree->nodes, i);
        EXPECT_EQ(PlaceIndex(tree, TreePlaceAt(tree, i)), i);
        std::string scratch;
        const char* path = TreePathAt(tree, i, &scratch);
        names.push_back(path ? path : std::string("<") + node->name + ">");
    }
    return names;
}

// The entries of the sorting examples: all files of D:, inserted in this
// order, so the flat list starts as D:, b.c, A.c, c.c, a2.c.
void FillExample(ProjectTree* tree) {
    Insert(tree, "D:/b.c", 10, 5, 4, 1);
    Insert(tree, "D:/A.c", 20, 5, 3, 3);
    Insert(tree, "D:/c.c", 10, 7, 2, 0);
    Insert(tree, "D:/a2.c", 5, 5, 8, 8);
}

using Names = std::vector<std::string>;

TEST(TreeSort, KeysAndOrdersFromInsertionOrder) {
    struct Case {
        uint8_t key, order;
        Names expected;
    } cases[] = {
        {KEY_NAME, ORDER_ASCENDING, {"D:", "D:/A.c", "D:/a2.c", "D:/b.c", "D:/c.c"}},
        {KEY_SIZE, ORDER_ASCENDING, {"D:/a2.c", "D:/b.c", "D:/c.c", "D:/A.c", "D:"}},
        {KEY_LOC, ORDER_DESCENDING, {"D:", "D:/c.c", "D:/a2.c", "D:/A.c", "D:/b.c"}},
        {KEY_RATIO, ORDER_ASCENDING, {"D:/c.c", "D:/b.c", "D:", "D:/A.c", "D:/a2.c"}},
        {KEY_RATIO, ORDER_DESCENDING, {"D:/a2.c", "D:/A.c", "D:", "D:/b.c", "D:/c.c"}},
        {KEY_LLOC, ORDER_ASCENDING, {"D:/c.c", "D:/A.c", "D:/b.c", "D:/a2.c", "D:"}},
        {KEY_COMML, ORDER_DESCENDING, {"D:", "D:/a2.c", "D:/A.c", "D:/b.c", "D:/c.c"}},
    };
    for (const Case& c : cases) {
        for (auto sort : {TreeSort, TreeSortInsertion}) {
            ProjectTree tree;
            FillExample(&tree);
            sort(&tree, c.order, c.key);
            EXPECT_EQ(Order(&tree), c.expected) << "key " << int(c.key) << " order " << int(c.order);
        }
    }
}

TEST(TreeSort, DescendingAgainReversesTiesOnceMore) {
    ProjectTree tree;
    FillExample(&tree);
    TreeSort(&tree, ORDER_DESCENDING, KEY_LOC);
    TreeSort(&tree, ORDER_DESCENDING, KEY_LOC);
    EXPECT_EQ(Order(&tree), (Names{"D:", "D:/c.c", "D:/b.c", "D:/A.c", "D:/a2.c"}));
}

TEST(TreeSort, DirectoriesArePlacedByFreshTotals) {
    ProjectTree tree;
    Insert(&tree, "/s/a.c", 50, 1, 1, 0);
    Insert(&tree, "/t/b.c", 10, 1, 1, 0);
    TreeSort(&tree, ORDER_ASCENDING, KEY_SIZE);
    Insert(&tree, "/t/c.c", 100, 1, 1, 0);
    TreeSort(&tree, ORDER_ASCENDING, KEY_SIZE);
    EXPECT_EQ(Order(&tree), (Names{"/t/b.c", "/s", "/s/a.c", "/t/c.c", "/t", "/"}));
}

TEST(TreeSort, ShortListsAndRemovalsInProgressStayAsTheyAre) {
    ProjectTree empty;
    TreeSort(&empty, ORDER_DESCENDING, KEY_NAME);
    EXPECT_EQ(TreeCount(&empty), 0u);
    ProjectTree tree;
    FillExample(&tree);
    TreeRemoveAt(&tree, 2);  // A.c: its cell stays empty until TreeCompact
    TreeSort(&tree, ORDER_ASCENDING, KEY_NAME);
    EXPECT_EQ(ArrayAt(&tree.nodes, 2), nullptr);
    std::string scratch;
    EXPECT_STREQ(TreeNodePath(ArrayAt(&tree.nodes, 1), &scratch), "D:/b.c");
}

// No tree an insert can build holds such entries; should one appear, the
// sort still gives one consistent order, in O(n log n): a missing path sorts
// as the empty name, NaN below every ratio.
TEST(TreeSort, EntriesWithoutRatioStillSortConsistently) {
    ProjectTree tree;
    for (int i = 0; i < 200; ++i) Insert(&tree, "/d" + std::to_string(i) + "/f.c", i, 1, 1, 0);
    for (uint32_t i = 0; i < TreeCount(&tree); i += 7) {
        ProjectNode* node = ArrayAt(&tree.nodes, i);
        TreeStatsAt(&tree, i);
        if (node->type == NODE_FILE) node->stats.ratio = std::nanf("");
    }
    TreeSort(&tree, ORDER_DESCENDING, KEY_RATIO);
    bool nanSeen = false;
    for (uint32_t i = 0; i < TreeCount(&tree); ++i) {
        bool nan = std::isnan(ArrayAt(&tree.nodes, i)->stats.ratio);
        EXPECT_FALSE(nanSeen && !nan) << "NaN sorts lowest, so last when descending; at " << i;
        nanSeen = nanSeen || nan;
    }
    EXPECT_TRUE(nanSeen);
}

TEST(CompareNoCase, FoldsAsciiOnlyAndHighBytesComeFirst) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"D:/A.c", "D:/a.c", 0},      {"abc", "ABD", -1},          {"a2.c", "A.c", 1},
        {"D:/\xe9", "D:/A.c", -1},    {"ab\xe9", "ab", -1},        {"ab", "ab\xe9", 1},
        {"", "", 0},                  {"[", "a", -1},              {"[", "A", -1},
        {nullptr, "a", -1},           {"a", nullptr, -1},          {nullptr, nullptr, -1},
    };
    for (const Case& c : cases) {
        int r = CompareNoCase(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null");
        // Given with their lengths (inside a longer text), the same.
        if (c.a == nullptr || c.b == nullptr) continue;
        const std::string a = std::string(c.a) + "/x", b = std::string(c.b) + "/y";
        r = CompareNoCase(std::string_view(a.data(), strlen(c.a)), std::string_view(b.data(), strlen(c.b)));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b << " as views";
    }
}

// A random project with many equal counts, sorted twice by every key and
// order in a random sequence: the fast sort must always leave the exact
// order the insertion sort leaves.
TEST(TreeSort, FastSortEqualsInsertionSortOnRandomLists) {
    std::mt19937 rng(1216);
    // Names equal once folded, names that are prefixes of others, and the
    // bytes that sort before '/' ('-', '.') and before the end of a name
    // (0x80 and up): where the order of whole paths is not the order of
    // their folders.
    const char* parts[] = {"a", "B", "b", "\xe9", "x", "X1", "_", "a-b", "a.b", "A", "ab", "a\xe9"};
    for (int round = 0; round < 40; ++round) {
        ProjectTree fast, plain;
        int files = 1 + rng() % 300;
        for (int f = 0; f < files; ++f) {
            std::string path;
            // Every other round deep runs of single folders, whose folders
            // the name sort places a node at a time where it can.
            const int deepest = round % 2 == 0 ? 4 : 30;
            for (int d = 0, depth = 1 + rng() % deepest; d < depth; ++d) path += std::string("/") + parts[rng() % 12];
            if (rng() % 4 == 0) path = path.substr(1);  // a relative path beside the absolute ones
            path += std::to_string(rng() % 50) + ".c";
            uint32_t lloc = rng() % 4;
            // Sizes beyond 2^53 too, which a double cannot tell apart.
            const uint64_t huge = (uint64_t{1} << 60) + rng() % 3;
            uint64_t counts[4] = {rng() % 6 == 0 ? huge : rng() % 5, rng() % 5, lloc, rng() % 3};
            FileStats a{counts[0], counts[1], counts[2], counts[3], strdup(path.c_str()),
                        StatsRatio(counts[3], lloc)};
            FileStats b = a;
            b.path = strdup(path.c_str());
            TreeInsert(&fast, &a);
            TreeInsert(&plain, &b);
        }
        if (round % 5 == 0) {
            // Directories without a full path have no place by name: both
            // sorts must still agree.
            FileStats a{0, 0, 0, 0, strdup("/z//q.c"), 0.0f}, b{0, 0, 0, 0, strdup("/z//q.c"), 0.0f};
            TreeInsert(&fast, &a);
            TreeInsert(&plain, &b);
        }
        for (int step = 0; step < 6; ++step) {
            uint8_t key = rng() % 6, order = rng() % 2;
            TreeSort(&fast, order, key);
            TreeSortInsertion(&plain, order, key);
            ASSERT_EQ(Order(&fast), Order(&plain)) << "round " << round << " key " << int(key) << " order " << int(order);
        }
    }
}

}  // namespace
