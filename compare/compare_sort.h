// Sorting the rows of a comparison by one column.
#ifndef QUORVEL_COMPARE_COMPARE_SORT_H
#define QUORVEL_COMPARE_COMPARE_SORT_H

#include <cstdint>
#include <vector>

#include "compare/project_compare.h"
#include "model/tree_sort.h"

// Keys beyond the project's own (KEY_SIZE to KEY_RATIO, which here sort by
// the new side's counts and ratio): the four deltas and the status, which
// quorvel-cli takes too, and the type and the old ratio, for the columns of
// the desktop program's list.
enum : uint8_t {
    KEY_SIZE_DELTA = 6,
    KEY_LOC_DELTA = 7,
    KEY_LLOC_DELTA = 8,
    KEY_COMML_DELTA = 9,
    KEY_STATUS = 10,
    KEY_TYPE = 11,       // folders first
    KEY_RATIO_OLD = 12,
};

// Whether only a comparison's rows can be sorted by `key` (a delta, the
// status, the type, the old ratio), not a project's.
inline bool IsComparisonKey(uint8_t key) { return key >= KEY_SIZE_DELTA && key <= KEY_RATIO_OLD; }

// Puts the rows in the order of `key` (ORDER_ASCENDING or
// ORDER_DESCENDING), as the project's rows are sorted: ascending keeps
// equal rows in their previous order, descending puts them in the reverse
// of it. By name the order is CompareNameLess.
void SortCompareRows(std::vector<CompareRow>* rows, uint8_t order, uint8_t key);

#endif
