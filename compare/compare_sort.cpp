#include "compare/compare_sort.h"

#include <algorithm>
#include <cmath>

namespace {

// A strict weak order of ratios: NaN below every number.
bool RatioLess(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && !std::isnan(b);
    return a < b;
}

// A strict weak order for every key.
bool Less(const CompareRow& a, const CompareRow& b, uint8_t key) {
    switch (key) {
    case KEY_SIZE: return a.size < b.size;
    case KEY_LOC: return a.loc < b.loc;
    case KEY_LLOC: return a.lloc < b.lloc;
    case KEY_COMML: return a.comml < b.comml;
    case KEY_RATIO: return RatioLess(a.ratio, b.ratio);
    case KEY_RATIO_OLD: return RatioLess(a.ratioOld, b.ratioOld);
    case KEY_TYPE: return a.type < b.type;
    case KEY_SIZE_DELTA: return a.sizeDelta < b.sizeDelta;
    case KEY_LOC_DELTA: return a.locDelta < b.locDelta;
    case KEY_LLOC_DELTA: return a.llocDelta < b.llocDelta;
    case KEY_COMML_DELTA: return a.commlDelta < b.commlDelta;
    case KEY_STATUS: return a.status < b.status;
    default: return CompareNameLess(a, b);
    }
}

}  // namespace

void SortCompareRows(std::vector<CompareRow>* rows, uint8_t order, uint8_t key) {
    const bool descending = order == ORDER_DESCENDING;
    // Keys past the last are read as the name, as Less reads them.
    if (key == KEY_NAME || key > KEY_RATIO_OLD) {
        // Every name differs, so the order is the same whatever it was;
        // a run's folders, top first, the reverse descending.
        std::sort(rows->begin(), rows->end(), [descending](const CompareRow& a, const CompareRow& b) {
            return descending ? CompareNameLess(b, a) : CompareNameLess(a, b);
        });
        for (CompareRow& row : *rows) row.lowestFirst = descending;
        return;
    }
    // A run's folders share every key but the name, so the rows move as
    // their folders would, one after the other; reversing the rows reverses
    // each run too.
    if (descending) {
        std::reverse(rows->begin(), rows->end());
        for (CompareRow& row : *rows) row.lowestFirst = !row.lowestFirst;
        std::stable_sort(rows->begin(), rows->end(),
                         [key](const CompareRow& a, const CompareRow& b) { return Less(b, a, key); });
    } else {
        std::stable_sort(rows->begin(), rows->end(),
                         [key](const CompareRow& a, const CompareRow& b) { return Less(a, b, key); });
    }
}
