/*
 * Serves a finished function comparison to a list, cell by cell, and keeps its rows in the order
 * of the last sort. Cell, WidestCell and Sort all choose by column number: the file, the name and
 * the status are text, columns past the status are signed changes, and the rest are measures of
 * the function shown. The three must agree on that split, or a column would be sorted or sized by
 * something other than what it shows.
 */
#include "compare/function_compare_rows.h"

#include <algorithm>

#include "functions/function_name.h"
#include "report/function_report.h"

namespace {

// Positions in FunctionCompareLayout, whose first columns come from FunctionColumns; they must
// follow any reordering there.
const size_t kFileColumn = 0;
const size_t kNameColumn = 3;

// The measure whose change a column past the function report's shows.
uint8_t DeltaKey(size_t column) {
    return column == FUNCTION_COMPARE_CCN_DELTA      ? FUNCTION_BY_CCN
           : column == FUNCTION_COMPARE_LENGTH_DELTA ? FUNCTION_BY_LENGTH
                                                     : FUNCTION_BY_COGC;
}

const FunctionMetrics& Shown(const FunctionCompareRow& row) { return row.shown->functions[row.index]; }

}  // namespace

// The rows and paths are moved in, but the functions the rows point to stay with their owner,
// which must outlive this object.
FunctionCompareRowSource::FunctionCompareRowSource(FunctionComparison comparison, std::string newBase,
                                                   std::string oldBase)
    : m_comparison(std::move(comparison)), m_newBase(std::move(newBase)), m_oldBase(std::move(oldBase)) {}

std::string FunctionCompareRowSource::ShownFile(const FunctionCompareRow& row) const {
    const std::string& path = m_comparison.files[row.file];
    for (const std::string* base : {&m_newBase, &m_oldBase}) {
        // The character after the base must be a slash, so "/src/app" shortens "/src/app/a.c" to
        // "a.c" but leaves "/src/app2/a.c" whole. The size test comes first and keeps that index
        // within the path, with at least one character left to show.
        if (!base->empty() && path.size() > base->size() + 1 && path.compare(0, base->size(), *base) == 0 &&
            path[base->size()] == '/') {
            return path.substr(base->size() + 1);
        }
    }
    return path;
}

void FunctionCompareRowSource::Cell(size_t row, size_t column, std::string* text) const {
    const FunctionCompareRow& r = m_comparison.rows[row];
    switch (column) {
    case kFileColumn: *text = ShownFile(r); return;
    case kNameColumn: FunctionNameInto(*r.shown, Shown(r), text); return;
    case FUNCTION_COMPARE_STATUS: *text = CompareStatusText(r.status); return;
    default: break;
    }
    *text = column > FUNCTION_COMPARE_STATUS ? std::to_string(FunctionCompareDelta(r, DeltaKey(column)))
                                             : UnsignedText(FunctionColumnValue(Shown(r), column));
}

// A number's widest cell has the most digits: the largest measure, or of a
// change the lowest or the highest; names and files are measured as they
// are shown.
std::string FunctionCompareRowSource::WidestCell(size_t column) const {
    if (column == kNameColumn || column == kFileColumn || column == FUNCTION_COMPARE_STATUS ||
        m_comparison.rows.empty()) {
        return RowSource::WidestCell(column);
    }
    if (column > FUNCTION_COMPARE_STATUS) {
        // Both start at 0, so a column with only increases has "0" as its low. With -12 and 5 the
        // widest is "-12", as the minus sign counts; at equal length the high one is taken.
        int64_t least = 0, most = 0;
        for (const FunctionCompareRow& row : m_comparison.rows) {
            const int64_t delta = FunctionCompareDelta(row, DeltaKey(column));
            least = std::min(least, delta);
            most = std::max(most, delta);
        }
        const std::string low = std::to_string(least), high = std::to_string(most);
        return low.size() > high.size() ? low : high;
    }
    uint32_t largest = 0;
    for (const FunctionCompareRow& row : m_comparison.rows) {
        largest = std::max(largest, FunctionColumnValue(Shown(row), column));
    }
    return UnsignedText(largest);
}

bool FunctionCompareRowSource::FirstDescending(size_t column) const {
    // Numbers start with the largest first, while the columns up to the name, and the status,
    // start ascending.
    return column >= 4 && column != FUNCTION_COMPARE_STATUS;
}

// Each sort starts from the order of the last one, so ties keep it.
void FunctionCompareRowSource::Sort(size_t column, bool descending) {
    auto less = [&](const FunctionCompareRow& a, const FunctionCompareRow& b) -> bool {
        switch (column) {
        case kFileColumn: return ShownFile(a) < ShownFile(b);
        case kNameColumn: return CompareFunctionNames(*a.shown, Shown(a), *b.shown, Shown(b)) < 0;
        case FUNCTION_COMPARE_STATUS:
            // One side has to be a std::string, or the pointers would be compared instead of the
            // words. The order is alphabetical: added, changed, removed, same.
            return std::string(CompareStatusText(a.status)) < CompareStatusText(b.status);
        default:
            if (column > FUNCTION_COMPARE_STATUS) {
                return FunctionCompareDelta(a, DeltaKey(column)) < FunctionCompareDelta(b, DeltaKey(column));
            }
            return FunctionColumnValue(Shown(a), column) < FunctionColumnValue(Shown(b), column);
        }
    };
    std::stable_sort(m_comparison.rows.begin(), m_comparison.rows.end(),
                     [&](const FunctionCompareRow& a, const FunctionCompareRow& b) {
                         // Descending swaps the arguments rather than turning the result round,
                         // which would reverse ties as well.
                         return descending ? less(b, a) : less(a, b);
                     });
}

// The line break keeps a word from matching across the end of the file and the start of the name.
// The pointer returned is into `scratch` and lasts only until that is changed or destroyed.
const char* FunctionCompareRowSource::FilterText(size_t row, std::string* scratch) const {
    const FunctionCompareRow& r = m_comparison.rows[row];
    *scratch = ShownFile(r);
    *scratch += '\n';
    *scratch += FunctionName(*r.shown, Shown(r));
    return scratch->c_str();
}

uint8_t FunctionCompareRowSource::RowMark(size_t row) const {
    const uint8_t status = m_comparison.rows[row].status;
    return status == COMPARE_ADDED ? ROW_ADDED : status == COMPARE_REMOVED ? ROW_REMOVED : ROW_PLAIN;
}
