// Sorting the flat list by function totals looked up by path: the keys on
// a small project, and the tie rules against the tree's own sort.
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "functions/function_tree_sort.h"
#include "model/tree_place.h"
#include "model/tree_sort.h"

namespace {

using Names = std::vector<std::string>;

void Insert(ProjectTree* tree, const std::string& path, uint64_t loc) {
    FileStats record{loc, loc, loc, 0, strdup(path.c_str()), StatsRatio(0, loc)};
    ASSERT_EQ(TreeInsert(tree, &record), TREE_OK);
}

Names Order(ProjectTree* tree) {
    Names names;
    std::string scratch;
    for (uint32_t i = 0; i < TreeCount(tree); ++i) {
        EXPECT_EQ(PlaceIndex(tree, TreePlaceAt(tree, i)), i);
        const char* path = TreePathAt(tree, i, &scratch);
        names.push_back(path != nullptr ? path : "<no path>");
    }
    return names;
}

FunctionTotals Totals(uint64_t functions, uint64_t ccnSum, uint32_t ccnMax) {
    FunctionTotals t;
    t.functions = functions;
    t.ccnSum = ccnSum;
    t.ccnMax = ccnMax;
    return t;
}

// /p/a.c has many simple functions, /p/b.c one hard one, /p/n.txt none (not
// in the totals), /p/q/c.c two of middling complexity. Sorted by name
// first, so descending ties come in the reverse of the name order.
TEST(TreeSortByTotals, KeysAndOrders) {
    const FunctionTotalsByPath totals = {
        {"/", Totals(13, 29, 20)},  {"/p", Totals(13, 29, 20)},     {"/p/a.c", Totals(10, 12, 3)},
        {"/p/b.c", Totals(1, 20, 20)}, {"/p/q", Totals(2, 9, 5)}, {"/p/q/c.c", Totals(2, 9, 5)},
    };
    struct Case {
        uint8_t key, order;
        Names expected;
    } cases[] = {
        {TOTALS_FUNCTIONS, ORDER_DESCENDING, {"/p", "/", "/p/a.c", "/p/q/c.c", "/p/q", "/p/b.c", "/p/n.txt"}},
        {TOTALS_FUNCTIONS, ORDER_ASCENDING, {"/p/n.txt", "/p/b.c", "/p/q", "/p/q/c.c", "/p/a.c", "/", "/p"}},
        {TOTALS_CCN_MAX, ORDER_DESCENDING, {"/p/b.c", "/p", "/", "/p/q/c.c", "/p/q", "/p/a.c", "/p/n.txt"}},
        {TOTALS_CCN_MEAN, ORDER_DESCENDING, {"/p/b.c", "/p/q/c.c", "/p/q", "/p", "/", "/p/a.c", "/p/n.txt"}},
        {TOTALS_CCN_MEAN, ORDER_ASCENDING, {"/p/n.txt", "/p/a.c", "/", "/p", "/p/q", "/p/q/c.c", "/p/b.c"}},
    };
    for (const Case& c : cases) {
        ProjectTree tree;
        for (const char* path : {"/p/a.c", "/p/b.c", "/p/n.txt", "/p/q/c.c"}) Insert(&tree, path, 1);
        TreeSort(&tree, ORDER_ASCENDING, KEY_NAME);
        TreeSortByTotals(&tree, c.order, c.key, totals);
        EXPECT_EQ(Order(&tree), c.expected) << "key " << int(c.key) << " order " << int(c.order);
    }
}

// Totals that equal each entry's LOC (its count of functions, its highest
// and its mean complexity) must sort as the tree sorts by LOC, ties and
// all, from any order the tree's sorts leave.
TEST(TreeSortByTotals, TiesGoAsTheTreesOwnSort) {
    std::mt19937 rng(1218);
    const char* parts[] = {"a", "B", "b", "x", "a.b", "ab"};
    for (int round = 0; round < 30; ++round) {
        ProjectTree byTotals, byLoc;
        const int files = 1 + rng() % 200;
        for (int f = 0; f < files; ++f) {
            std::string path;
            const int deepest = round % 2 == 0 ? 3 : 12;
            for (int d = 0, depth = 1 + rng() % deepest; d < depth; ++d) path += std::string("/") + parts[rng() % 6];
            path += std::to_string(rng() % 20) + ".c";
            const uint64_t loc = rng() % 4;
            Insert(&byTotals, path, loc);
            Insert(&byLoc, path, loc);
        }
        for (int step = 0; step < 6; ++step) {
            const uint8_t key = rng() % 3, order = rng() % 2;
            const uint8_t before = rng() % 6, beforeOrder = rng() % 2;
            TreeSort(&byTotals, beforeOrder, before);
            TreeSort(&byLoc, beforeOrder, before);
            FunctionTotalsByPath totals;
            std::string scratch;
            for (uint32_t i = 0; i < TreeCount(&byTotals); ++i) {
                const uint64_t loc = TreeStatsAt(&byTotals, i)->loc;
                totals[TreePathAt(&byTotals, i, &scratch)] = Totals(loc, loc * loc, static_cast<uint32_t>(loc));
            }
            TreeSortByTotals(&byTotals, order, key, totals);
            TreeSort(&byLoc, order, KEY_LOC);
            ASSERT_EQ(Order(&byTotals), Order(&byLoc)) << "round " << round << " key " << int(key);
        }
    }
}

}  // namespace
