#include "functions/function_tree_sort.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/tree_place.h"
#include "model/tree_sort.h"

double TotalsValue(const FunctionTotals& totals, uint8_t key) {
    switch (key) {
    case TOTALS_CCN_MAX: return totals.ccnMax;
    case TOTALS_CCN_MEAN: return CcnMean(totals);
    case TOTALS_COGC_MAX: return totals.cogcMax;
    default: return static_cast<double>(totals.functions);
    }
}

// The values are read once, beside the entries (a lookup by path costs a
// path and a hash); a count of functions is exact in a double. A stable
// sort of the list read backwards gives descending ties in the reverse of
// their order, as the tree's own sort does.
void TreeSortByTotals(ProjectTree* tree, uint8_t order, uint8_t key, const FunctionTotalsByPath& totals) {
    const uint32_t count = TreeCount(tree);
    if (count < 2) return;
    for (uint32_t i = 0; i < count; ++i) {
        if (tree->nodes.items[i] == nullptr) return;
    }
    struct Keyed {
        double value;     // the entry's total by the key
        TreePlace place;  // the entry
    };
    std::vector<Keyed> keyed;
    keyed.reserve(count);
    std::string scratch;
    for (uint32_t i = 0; i < count; ++i) {
        const TreePlace place = TreePlaceAt(tree, i);
        keyed.push_back(Keyed{TotalsValue(TotalsAt(totals, PlacePath(place, &scratch)), key), place});
    }
    if (order == ORDER_DESCENDING) {
        std::reverse(keyed.begin(), keyed.end());
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.value > b.value; });
    } else {
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.value < b.value; });
    }
    std::vector<TreePlace> places;
    places.reserve(count);
    for (const Keyed& k : keyed) places.push_back(k.place);
    TreeSetOrder(tree, places);
}
