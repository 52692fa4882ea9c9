#include "model/tree_sort.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/name_order.h"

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

// The same stable sort as GreaterTotal's by a count or the ratio, on the
// values copied beside their nodes: the nodes lie all over memory, and a
// comparison that reads two of them misses the cache twice, which on a
// million entries is most of a sort's time.
void SortByNumber(ProjectNode** begin, ProjectNode** end, bool descending, uint8_t key) {
    struct Keyed {
        double value;       // the count, or the ratio with NaN below every number
        ProjectNode* node;  // its entry
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<size_t>(end - begin));
    if (descending) std::reverse(begin, end);
    for (ProjectNode** n = begin; n != end; ++n) {
        const FileStats& s = (*n)->stats;
        double value = 0;
        switch (key) {
        case KEY_SIZE: value = static_cast<double>(s.size); break;
        case KEY_LOC: value = static_cast<double>(s.loc); break;
        case KEY_LLOC: value = static_cast<double>(s.lloc); break;
        case KEY_COMML: value = static_cast<double>(s.comml); break;
        default: value = std::isnan(s.ratio) ? -HUGE_VAL : static_cast<double>(s.ratio); break;
        }
        keyed.push_back(Keyed{value, *n});
    }
    // A double holds every count below 2^53 exactly; larger ones go by
    // their exact value where the doubles tie. (A ratio is its own double:
    // equal ones are equal.)
    auto less = [key](const Keyed& a, const Keyed& b) {
        if (a.value != b.value) return a.value < b.value;
        return key != KEY_RATIO && a.value >= 9007199254740992.0 && Greater(b.node->stats, a.node->stats, key);
    };
    if (descending) {
        std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) { return less(b, a); });
    } else {
        std::stable_sort(keyed.begin(), keyed.end(), less);
    }
    for (size_t i = 0; i < keyed.size(); ++i) begin[i] = keyed[i].node;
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
        int x = static_cast<signed char>(*a);
        int y = static_cast<signed char>(*b);
        if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
        if (x != y || x == 0) return x - y;
    }
}

void TreeSortInsertion(ProjectTree* tree, uint8_t order, uint8_t key) {
    uint32_t count = TreeCount(tree);
    if (count < 2) return;
    PrepareEntries(tree);
    ProjectNode** cells = tree->nodes.items;
    // A removal in progress leaves empty cells: nothing is sorted until the
    // tree is compacted.
    for (uint32_t i = 0; i < count; ++i) {
        if (cells[i] == nullptr) return;
    }
    const bool descending = order == ORDER_DESCENDING;
    // The simple form compares whole paths: every entry's is made first,
    // the folders' too, which the tree does not keep.
    std::unordered_map<const ProjectNode*, std::string> paths;
    if (key == KEY_NAME) {
        std::string scratch;
        for (uint32_t i = 0; i < count; ++i) paths[cells[i]] = TreeNodePath(cells[i], &scratch);
    }
    auto greater = [&](const ProjectNode* a, const ProjectNode* b) {
        if (key == KEY_NAME) return CompareNoCase(paths[a].c_str(), paths[b].c_str()) > 0;
        return Greater(a->stats, b->stats, key);
    };
    for (uint32_t i = 1; i < count; ++i) {
        ProjectNode* cur = cells[i];
        int64_t j = static_cast<int64_t>(i) - 1;
        while (j >= 0 && descending != greater(cells[j], cur)) {
            cells[j + 1] = cells[j];
            cells[j + 1]->index = static_cast<uint32_t>(j + 1);
            --j;
        }
        cells[j + 1] = cur;
        cur->index = static_cast<uint32_t>(j + 1);
    }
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
    ProjectNode** begin = tree->nodes.items;
    ProjectNode** end = begin + count;
    // By name the tree's segments give the order without comparing whole
    // paths; descending is its reverse, ties included.
    std::vector<ProjectNode*> byName;
    if (key == KEY_NAME && NameOrder(tree, &byName)) {
        if (order == ORDER_DESCENDING) std::reverse(byName.begin(), byName.end());
        std::copy(byName.begin(), byName.end(), begin);
        for (uint32_t i = 0; i < count; ++i) begin[i]->index = i;
        return;
    }
    if (key <= KEY_COMML || key == KEY_RATIO) {
        SortByNumber(begin, end, order == ORDER_DESCENDING, key);
    } else if (order == ORDER_DESCENDING) {
        std::reverse(begin, end);
        std::stable_sort(begin, end, [key](const ProjectNode* a, const ProjectNode* b) {
            return GreaterTotal(a->stats, b->stats, key);
        });
    } else {
        std::stable_sort(begin, end, [key](const ProjectNode* a, const ProjectNode* b) {
            return GreaterTotal(b->stats, a->stats, key);
        });
    }
    for (uint32_t i = 0; i < count; ++i) begin[i]->index = i;
}
