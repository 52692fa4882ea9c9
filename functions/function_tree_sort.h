// Sorting the project tree's flat list by the function totals of its files
// and folders, which the tree does not hold: they are looked up by path.
#ifndef QUORVEL_FUNCTIONS_FUNCTION_TREE_SORT_H
#define QUORVEL_FUNCTIONS_FUNCTION_TREE_SORT_H

#include <cstdint>

#include "functions/function_totals.h"
#include "model/project_tree.h"

// The totals a list can be sorted by.
enum : uint8_t { TOTALS_FUNCTIONS = 0, TOTALS_CCN_MAX = 1, TOTALS_CCN_MEAN = 2, TOTALS_COGC_MAX = 3 };

// The value of `key` in `totals` (the mean as CcnMean gives it).
double TotalsValue(const FunctionTotals& totals, uint8_t key);

// Puts the flat list in the order of `key` as `totals` give it (a path not
// there has none: zero) and renumbers. The ties go as TreeSort's do:
// ascending keeps equal entries in their previous order, descending puts
// them in the reverse of it; a list with a removal in progress is left as
// it is. The tree's folder totals need not be up to date.
void TreeSortByTotals(ProjectTree* tree, uint8_t order, uint8_t key, const FunctionTotalsByPath& totals);

#endif
