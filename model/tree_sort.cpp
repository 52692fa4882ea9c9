#include "model/tree_sort.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Whether `left` is greater than `right` by the key. A comparison with a
// missing path, or with NaN, is never greater.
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

// Brings every directory's totals up to date, so directories are placed by
// the totals the list shows. False when the key gives no consistent order
// over these entries, or a removal left an empty cell.
bool PrepareEntries(ProjectTree* tree, uint8_t key) {
    bool consistent = true;
    for (uint32_t i = 0; i < TreeCount(tree); ++i) {
        const FileStats* s = TreeStatsAt(tree, i);
        if (s == nullptr) return false;
        if (key == KEY_NAME && s->path == nullptr) consistent = false;
        if (key == KEY_RATIO && std::isnan(s->ratio)) consistent = false;
    }
    return consistent;
}

}  // namespace

int CompareNoCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return -1;
    for (;; ++a, ++b) {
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
    PrepareEntries(tree, key);
    ProjectNode** cells = tree->nodes.items;
    // A removal in progress leaves empty cells: nothing is sorted until the
    // tree is compacted.
    for (uint32_t i = 0; i < count; ++i) {
        if (cells[i] == nullptr) return;
    }
    const bool descending = order == ORDER_DESCENDING;
    for (uint32_t i = 1; i < count; ++i) {
        ProjectNode* cur = cells[i];
        int64_t j = static_cast<int64_t>(i) - 1;
        while (j >= 0 && descending != Greater(cells[j]->stats, cur->stats, key)) {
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
    if (!PrepareEntries(tree, key)) {
        TreeSortInsertion(tree, order, key);
        return;
    }
    ProjectNode** begin = tree->nodes.items;
    ProjectNode** end = begin + count;
    if (order == ORDER_DESCENDING) {
        std::reverse(begin, end);
        std::stable_sort(begin, end, [key](const ProjectNode* a, const ProjectNode* b) {
            return Greater(a->stats, b->stats, key);
        });
    } else {
        std::stable_sort(begin, end, [key](const ProjectNode* a, const ProjectNode* b) {
            return Greater(b->stats, a->stats, key);
        });
    }
    for (uint32_t i = 0; i < count; ++i) begin[i]->index = i;
}
