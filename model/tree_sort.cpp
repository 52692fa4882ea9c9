#include "model/tree_sort.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/name_order.h"
#include "model/tree_place.h"

namespace {

// Whether `left` is greater than `right` by the key. A comparison with a
// missing path, or with NaN, is never greater. The plain insertion sort
// uses this form.
bool Greater(const FileStats& left, const FileStats& right, uint8_t key) {
    switch (key) {
    case KEY_SIZE: return left.size > right.size;
    case KEY_LOC: return left.loc > right.loc;
    case KEY_LLOC: return left.lloc > right.lloc;
    case KEY_COMML: return left.comml > right.comml;
    case KEY_NAME: return CompareNoCase(left.path, right.path) > 0;
    case KEY_RATIO: return left.ratio > right.ratio;
    default: return false;
    }
}

// A strict weak order for any entries, for the merge sort: it agrees with
// Greater wherever Greater is consistent, that is for every entry with a
// full path and a ratio that is a number, which is every entry a tree can
// hold. A missing path sorts as the empty name and NaN below every ratio,
// so no entry can make the sort fall back to anything slower.
bool GreaterTotal(const FileStats& left, const FileStats& right, uint8_t key) {
    if (key == KEY_NAME) {
        return CompareNoCase(left.path ? left.path : "", right.path ? right.path : "") > 0;
    }
    if (key == KEY_RATIO && (std::isnan(left.ratio) || std::isnan(right.ratio))) {
        return !std::isnan(left.ratio);
    }
    return Greater(left, right, key);
}

// Brings every directory's totals up to date, so directories are placed by
// the totals the list shows. False when a removal left an empty cell.
bool PrepareEntries(ProjectTree* tree) {
    for (uint32_t i = 0; i < TreeCount(tree); ++i) {
        if (TreeStatsAt(tree, i) == nullptr) return false;
    }
    return true;
}

// The entries of the flat list in its present order.
std::vector<TreePlace> PlacesOf(const ProjectTree* tree) {
    std::vector<TreePlace> places;
    places.reserve(TreeCount(tree));
    for (uint32_t i = 0; i < TreeCount(tree); ++i) places.push_back(TreePlaceAt(tree, i));
    return places;
}

// The value a sort by a count or the ratio compares first: the count, or
// the ratio with NaN below every number.
double SortValue(const FileStats& s, uint8_t key) {
    switch (key) {
    case KEY_SIZE: return static_cast<double>(s.size);
    case KEY_LOC: return static_cast<double>(s.loc);
    case KEY_LLOC: return static_cast<double>(s.lloc);
    case KEY_COMML: return static_cast<double>(s.comml);
    default: return std::isnan(s.ratio) ? -HUGE_VAL : static_cast<double>(s.ratio);
    }
}

// The same stable sort as GreaterTotal's by a count or the ratio, of
// `items` (entries or units, each of a node; the caller has read them
// backwards for a descending sort), on the values copied beside them: the
// nodes lie all over memory, and a comparison that reads two of them misses
// the cache twice, which on a million entries is most of a sort's time.
template <typename Item>
void SortByNumber(std::vector<Item>* items, bool descending, uint8_t key) {
    struct Keyed {
        double value;  // the count, or the ratio with NaN below every number
        Item item;     // its entry or unit
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items->size());
    for (const Item& item : *items) keyed.push_back(Keyed{SortValue(item.node->stats, key), item});
    // A double holds every count below 2^53 exactly; larger ones go by
    // their exact value where the doubles tie. (A ratio is its own double:
    // equal ones are equal.)
    auto less = [key](const Keyed& a, const Keyed& b) {
        if (a.value != b.value) return a.value < b.value;
        return key != KEY_RATIO && a.value >= 9007199254740992.0 &&
               Greater(b.item.node->stats, a.item.node->stats, key);
    };
    if (descending) {
        std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) { return less(b, a); });
    } else {
        std::stable_sort(keyed.begin(), keyed.end(), less);
    }
    for (size_t i = 0; i < keyed.size(); ++i) (*items)[i] = keyed[i].item;
}

// A node's folders as one piece of the flat list: they follow each other,
// top down or (after an order read backwards) bottom up.
struct Unit {
    ProjectNode* node;  // the node
    bool bottomUp;      // its folders from the lowest up
};

// The present order as units; false when some node's folders do not follow
// each other (a sort a folder at a time then keeps the order exact).
bool UnitsOf(const ProjectTree* tree, std::vector<Unit>* units) {
    const uint32_t count = TreeCount(tree);
    for (uint32_t i = 0; i < count;) {
        ProjectNode* node = tree->nodes.items[i];
        const uint32_t levels = NodeLevels(node), level = tree->cellLevels[i];
        const bool bottomUp = levels > 1 && level == levels - 1;
        if (levels > 1 && level != 0 && !bottomUp) return false;
        if (i + levels > count) return false;
        for (uint32_t k = 0; k < levels; ++k) {
            if (tree->nodes.items[i + k] != node || tree->cellLevels[i + k] != (bottomUp ? levels - 1 - k : k)) {
                return false;
            }
        }
        units->push_back(Unit{node, bottomUp});
        i += levels;
    }
    return true;
}

// SortByNumber a unit at a time. A node's folders share its counts, so a
// stable sort keeps them together as they came, in the direction they
// came; read backwards first (descending), each unit's direction turns.
void SortUnitsByNumber(std::vector<Unit>* units, bool descending, uint8_t key) {
    if (descending) {
        std::reverse(units->begin(), units->end());
        for (Unit& unit : *units) unit.bottomUp = !unit.bottomUp;
    }
    SortByNumber(units, descending, key);
}

}  // namespace

namespace {

// A byte as the name order compares it: signed, A-Z folded to a-z.
int FoldedByte(char c) {
    const int x = static_cast<signed char>(c);
    return x >= 'A' && x <= 'Z' ? x + ('a' - 'A') : x;
}

}  // namespace

// Equal bytes are equal once folded too, so runs of them (the long common
// folder prefixes of a sorted project) are passed over before any folding.
int CompareNoCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return -1;
    for (;; ++a, ++b) {
        while (*a == *b) {
            if (*a == '\0') return 0;
            ++a;
            ++b;
        }
        const int x = FoldedByte(*a), y = FoldedByte(*b);
        if (x != y || x == 0) return x - y;
    }
}

int CompareNoCase(std::string_view a, std::string_view b) {
    for (size_t k = 0;; ++k) {
        const int x = k < a.size() ? FoldedByte(a[k]) : 0;
        const int y = k < b.size() ? FoldedByte(b[k]) : 0;
        if (x != y || x == 0) return x - y;
    }
}

void TreeSortInsertion(ProjectTree* tree, uint8_t order, uint8_t key) {
    uint32_t count = TreeCount(tree);
    if (count < 2) return;
    PrepareEntries(tree);
    // A removal in progress leaves empty cells: nothing is sorted until the
    // tree is compacted.
    for (uint32_t i = 0; i < count; ++i) {
        if (tree->nodes.items[i] == nullptr) return;
    }
    const bool descending = order == ORDER_DESCENDING;
    // The simple form compares whole paths: every entry's is made first,
    // the folders' too, which the tree does not keep.
    struct Entry {
        TreePlace place;   // the entry
        std::string path;  // its full path, when sorting by name
    };
    std::vector<Entry> cells;
    std::string scratch;
    for (uint32_t i = 0; i < count; ++i) {
        const TreePlace place = TreePlaceAt(tree, i);
        cells.push_back(Entry{place, key == KEY_NAME ? PlacePath(place, &scratch) : std::string()});
    }
    auto greater = [&](const Entry& a, const Entry& b) {
        if (key == KEY_NAME) return CompareNoCase(a.path.c_str(), b.path.c_str()) > 0;
        return Greater(a.place.node->stats, b.place.node->stats, key);
    };
    for (uint32_t i = 1; i < count; ++i) {
        Entry cur = std::move(cells[i]);
        int64_t j = static_cast<int64_t>(i) - 1;
        while (j >= 0 && descending != greater(cells[j], cur)) {
            cells[j + 1] = std::move(cells[j]);
            --j;
        }
        cells[j + 1] = std::move(cur);
    }
    std::vector<TreePlace> sorted;
    for (const Entry& e : cells) sorted.push_back(e.place);
    TreeSetOrder(tree, sorted);
}

// The insertion sort is a stable sort: ascending it never passes an equal
// entry. Descending it passes every entry less than or equal to it, which is
// a stable descending sort of the reversed list.
void TreeSort(ProjectTree* tree, uint8_t order, uint8_t key) {
    uint32_t count = TreeCount(tree);
    if (count < 2) return;
    // A removal in progress leaves empty cells: nothing is sorted until the
    // tree is compacted.
    if (!PrepareEntries(tree)) return;
    // By name the tree's segments give the order without comparing whole
    // paths; descending is its reverse, ties included (a node's folders
    // then bottom up). A node at a time where the order allows it.
    if (key == KEY_NAME) {
        std::vector<ProjectNode*> nodes;
        if (NameOrderOfNodes(tree, &nodes)) {
            if (order == ORDER_DESCENDING) std::reverse(nodes.begin(), nodes.end());
            TreeSetOrderOfNodes(tree, nodes, order == ORDER_DESCENDING);
            return;
        }
    }
    std::vector<TreePlace> places;
    if (key == KEY_NAME && NameOrder(tree, &places)) {
        if (order == ORDER_DESCENDING) std::reverse(places.begin(), places.end());
        TreeSetOrder(tree, places);
        return;
    }
    // By a count, a node at a time where its folders follow each other: a
    // run of folders costs one key, not one a folder.
    if (key <= KEY_COMML || key == KEY_RATIO) {
        std::vector<Unit> units;
        if (UnitsOf(tree, &units)) {
            SortUnitsByNumber(&units, order == ORDER_DESCENDING, key);
            uint32_t cell = 0;
            for (const Unit& unit : units) {
                const uint32_t levels = NodeLevels(unit.node);
                for (uint32_t k = 0; k < levels; ++k) {
                    TreeSetCell(tree, cell++, unit.node, unit.bottomUp ? levels - 1 - k : k);
                }
            }
            return;
        }
    }
    places = PlacesOf(tree);
    if (key <= KEY_COMML || key == KEY_RATIO) {
        if (order == ORDER_DESCENDING) std::reverse(places.begin(), places.end());
        SortByNumber(&places, order == ORDER_DESCENDING, key);
    } else if (order == ORDER_DESCENDING) {
        std::reverse(places.begin(), places.end());
        std::stable_sort(places.begin(), places.end(), [key](const TreePlace& a, const TreePlace& b) {
            return GreaterTotal(a.node->stats, b.node->stats, key);
        });
    } else {
        std::stable_sort(places.begin(), places.end(), [key](const TreePlace& a, const TreePlace& b) {
            return GreaterTotal(b.node->stats, a.node->stats, key);
        });
    }
    TreeSetOrder(tree, places);
}
