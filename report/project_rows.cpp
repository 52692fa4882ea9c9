/*
 * Answers a list's questions about a project by reading the tree at the moment of asking, so no
 * row is copied here and a sort of the tree shows in the next cells read. Row numbers go to the
 * tree as entry numbers, and a sort can give the same number to another entry. The figures of the
 * function columns come from a separate map by path, which ShowTotals has to fill before those
 * columns are drawn, measured or sorted by. Without a tree there are no rows, and sorting does
 * nothing.
 */
#include "report/project_rows.h"

#include <algorithm>

#include "functions/function_tree_sort.h"
#include "model/tree_sort.h"
#include "report/project_report.h"

namespace {

// The tree's sort key of each column from Size to Comment Ratio.
uint8_t TreeKeyOf(size_t column) {
    // A column without a case of its own, Name among them, falls back to the name order.
    switch (column) {
    case PROJECT_COLUMN_SIZE: return KEY_SIZE;
    case PROJECT_COLUMN_LOC: return KEY_LOC;
    case PROJECT_COLUMN_LLOC: return KEY_LLOC;
    case PROJECT_COLUMN_COMML: return KEY_COMML;
    case PROJECT_COLUMN_RATIO: return KEY_RATIO;
    default: return KEY_NAME;
    }
}

}  // namespace

void ProjectRowSource::ShowTotals(FunctionTotalsByPath totals) {
    // Earlier totals are replaced whole, and the rows keep their order until the next Sort.
    m_totals = std::move(totals);
    m_totalsShown = true;
}

void ProjectRowSource::HideTotals() {
    m_totals.clear();
    m_totalsShown = false;
}

const ReportLayout& ProjectRowSource::Layout() const { return ProjectLayout(); }

std::vector<size_t> ProjectRowSource::ListColumns() const {
    std::vector<size_t> columns = {PROJECT_COLUMN_INDEX, PROJECT_COLUMN_NAME, PROJECT_COLUMN_SIZE,
                                   PROJECT_COLUMN_LOC,   PROJECT_COLUMN_LLOC, PROJECT_COLUMN_COMML,
                                   PROJECT_COLUMN_RATIO};
    if (m_totalsShown) {
        columns.insert(columns.end(), {PROJECT_COLUMN_FUNCTIONS, PROJECT_COLUMN_CCN_MAX, PROJECT_COLUMN_CCN_MEAN,
                                       PROJECT_COLUMN_COGC_MAX});
    }
    return columns;
}

size_t ProjectRowSource::RowCount() const { return m_tree == nullptr ? 0 : TreeCount(m_tree); }

FunctionTotals ProjectRowSource::TotalsOf(size_t row) const {
    std::string scratch;
    // Found by the entry's path, not its row number, so a sort leaves the map valid. Cell makes
    // sure there is a tree before it comes here.
    return TotalsAt(m_totals, TreePathAt(m_tree, static_cast<uint32_t>(row), &scratch));
}

void ProjectRowSource::Cell(size_t row, size_t column, std::string* text) const {
    // Cleared before the checks, so a string reused from cell to cell never keeps the last cell's
    // text when this one is blank.
    text->clear();
    const FileStats* s = m_tree == nullptr ? nullptr : TreeStatsAt(m_tree, static_cast<uint32_t>(row));
    if (s == nullptr) return;
    switch (column) {
    case PROJECT_COLUMN_NAME: {
        std::string scratch;
        const char* path = TreePathAt(m_tree, static_cast<uint32_t>(row), &scratch);
        *text = path != nullptr ? path : "";
        return;
    }
    case PROJECT_COLUMN_SIZE: *text = UnsignedText(s->size); return;
    case PROJECT_COLUMN_LOC: *text = UnsignedText(s->loc); return;
    case PROJECT_COLUMN_LLOC: *text = UnsignedText(s->lloc); return;
    case PROJECT_COLUMN_COMML: *text = UnsignedText(s->comml); return;
    case PROJECT_COLUMN_RATIO: *text = RatioText(s->ratio); return;
    case PROJECT_COLUMN_TYPE: *text = NodeTypeText(static_cast<uint8_t>(RowType(row))); return;
    case PROJECT_COLUMN_FUNCTIONS: *text = UnsignedText(TotalsOf(row).functions); return;
    case PROJECT_COLUMN_CCN_MAX: *text = UnsignedText(TotalsOf(row).ccnMax); return;
    case PROJECT_COLUMN_CCN_MEAN: *text = CcnMeanText(TotalsOf(row)); return;
    case PROJECT_COLUMN_COGC_MAX: *text = UnsignedText(TotalsOf(row).cogcMax); return;
    default: return;
    }
}

// The widest number is the one with the most digits, so each column's
// largest value is measured; a folder's function count is at least its
// files', and no mean is above the highest.
std::string ProjectRowSource::WidestCell(size_t column) const {
    const uint32_t count = static_cast<uint32_t>(RowCount());
    // The last row has the longest number: with 1200 rows the column must fit "1200".
    if (column == PROJECT_COLUMN_INDEX) return UnsignedText(count);
    if (column >= PROJECT_COLUMN_FUNCTIONS) {
        // One pass gathers the three maxima, which may come from three different paths.
        FunctionTotals most;
        for (const auto& path : m_totals) {
            most.functions = std::max(most.functions, path.second.functions);
            most.ccnMax = std::max(most.ccnMax, path.second.ccnMax);
            most.cogcMax = std::max(most.cogcMax, path.second.cogcMax);
        }
        if (column == PROJECT_COLUMN_COGC_MAX) return UnsignedText(most.cogcMax);
        if (column == PROJECT_COLUMN_FUNCTIONS) return UnsignedText(most.functions);
        if (column == PROJECT_COLUMN_CCN_MAX) return UnsignedText(most.ccnMax);
        // One function whose sum is the highest CCN has that CCN as its mean: with a highest of 23
        // the width is that of a mean of 23, which no real mean exceeds.
        FunctionTotals widestMean;
        widestMean.functions = 1;
        widestMean.ccnSum = most.ccnMax;
        return CcnMeanText(widestMean);
    }
    // Name and Type are left to the base class, which measures them cell by cell.
    if (column < PROJECT_COLUMN_SIZE || column > PROJECT_COLUMN_RATIO) return RowSource::WidestCell(column);
    uint64_t largest = 0;
    float ratio = 0.0f;
    for (uint32_t i = 0; i < count; ++i) {
        const FileStats* s = TreeStatsAt(m_tree, i);
        if (s == nullptr) continue;
        // The order must follow the enum from Size on: LLOC is 4 and Size 2, so LLOC picks
        // values[2]. Comment Ratio would give 4, past the end, hence the test below.
        const uint64_t values[4] = {s->size, s->loc, s->lloc, s->comml};
        if (column != PROJECT_COLUMN_RATIO) largest = std::max(largest, values[column - PROJECT_COLUMN_SIZE]);
        ratio = std::max(ratio, s->ratio);
    }
    return column == PROJECT_COLUMN_RATIO ? RatioText(ratio) : UnsignedText(largest);
}

bool ProjectRowSource::FirstDescending(size_t column) const { return column != PROJECT_COLUMN_NAME; }

void ProjectRowSource::Sort(size_t column, bool descending) {
    if (m_tree == nullptr) return;
    const uint8_t order = descending ? ORDER_DESCENDING : ORDER_ASCENDING;
    // The function columns end the enum, so the difference runs from 0 for Functions to 3 for CogC
    // Max; the keys of TreeSortByTotals have to keep that order.
    if (column >= PROJECT_COLUMN_FUNCTIONS) {
        TreeSortByTotals(m_tree, order, static_cast<uint8_t>(column - PROJECT_COLUMN_FUNCTIONS), m_totals);
    } else {
        TreeSort(m_tree, order, TreeKeyOf(column));
    }
}

// Words are looked for below the project's base (see FilterRows).
bool ProjectRowSource::ShownRows(const RowFilter& filter, std::vector<uint32_t>* rows) const {
    rows->clear();
    // False means the caller shows every row and ignores the empty `rows`; true with an empty
    // `rows` means nothing matched.
    if (m_tree == nullptr || RowFilterIsEmpty(filter)) return false;
    *rows = FilterRows(m_tree, filter);
    return true;
}

const char* ProjectRowSource::FilterText(size_t row, std::string* scratch) const {
    // The result may point into `scratch`, so the caller keeps that string alive and unchanged
    // while it reads the text.
    const char* path = TreePathAt(m_tree, static_cast<uint32_t>(row), scratch);
    return path != nullptr ? path : "";
}

int ProjectRowSource::RowType(size_t row) const {
    return m_tree == nullptr ? NODE_FILE : TreeTypeAt(m_tree, static_cast<uint32_t>(row));
}
