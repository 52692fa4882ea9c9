// Sorting the project tree's flat list by one statistic.
#ifndef QUORVEL_MODEL_TREE_SORT_H
#define QUORVEL_MODEL_TREE_SORT_H

#include <cstdint>
#include <string_view>

#include "model/project_tree.h"

// Sort keys, numbered after the fields of FileStats.
enum : uint8_t { KEY_SIZE = 0, KEY_LOC = 1, KEY_LLOC = 2, KEY_COMML = 3, KEY_NAME = 4, KEY_RATIO = 5 };

// Sort orders.
enum : uint8_t { ORDER_ASCENDING = 0, ORDER_DESCENDING = 1 };

// Puts the flat list in the order of `key`, bringing directory totals up to
// date first, and renumbers every entry. Ascending keeps equal entries in
// their previous order; descending puts them in the reverse of it. A list
// with a removal in progress (empty cells) is left as it is.
void TreeSort(ProjectTree* tree, uint8_t order, uint8_t key);

// The same result as TreeSort, by the plain insertion sort: quadratic on
// unsorted lists, kept as the simple form TreeSort is checked against.
// TreeSort is O(n log n) on any entries.
void TreeSortInsertion(ProjectTree* tree, uint8_t order, uint8_t key);

// Compares two byte strings with A-Z folded to a-z, byte by byte as signed
// values, so bytes 0x80-0xFF sort before ASCII and before the end of a
// shorter string. -1 when either string is missing.
int CompareNoCase(const char* a, const char* b);
// The same for strings given with their lengths (a segment inside a path),
// ordered as if each ended in a NUL.
int CompareNoCase(std::string_view a, std::string_view b);

#endif
