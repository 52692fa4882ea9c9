/*
 * Holds a comparison's rows and names and serves them to a list cell by cell. A list row is an
 * entry number, which m_entries turns into a stored row and a folder of its run; Sort reorders the
 * stored rows in place and then rebuilds that index, so an entry fetched before a sort must not be
 * used after it.
 */
#include "compare/compare_rows.h"

#include "compare/compare_report.h"
#include "compare/compare_sort.h"

namespace {

// The columns of CompareLayout.
enum : uint8_t {
    // These are positions in CompareLayout's column list and also index kKeys, so the three must
    // change together.
    COLUMN_INDEX, COLUMN_NAME, COLUMN_TYPE, COLUMN_STATUS,
    COLUMN_SIZE, COLUMN_SIZE_DELTA, COLUMN_LOC, COLUMN_LOC_DELTA, COLUMN_LLOC, COLUMN_LLOC_DELTA,
    COLUMN_COMML, COLUMN_COMML_DELTA, COLUMN_RATIO, COLUMN_RATIO_OLD,
};

// The sort key of each column but #.
const uint8_t kKeys[] = {KEY_NAME,       KEY_NAME,       KEY_TYPE, KEY_STATUS,      KEY_SIZE,
                         KEY_SIZE_DELTA, KEY_LOC,        KEY_LOC_DELTA, KEY_LLOC,   KEY_LLOC_DELTA,
                         KEY_COMML,      KEY_COMML_DELTA, KEY_RATIO, KEY_RATIO_OLD};

}  // namespace

CompareRowSource::CompareRowSource(std::vector<CompareRow> rows, CompareNames names)
    : m_rows(std::move(rows)), m_names(std::move(names)) {
    // Made from the member, not the parameter: the index keeps a reference to the vector it is
    // given, and `rows` has been moved from.
    m_entries.emplace(m_rows);
}

std::string CompareRowSource::NameOf(CompareEntry entry) const {
    std::string scratch;
    CompareEntryName(m_names, entry, &scratch);
    return scratch;
}

const ReportLayout& CompareRowSource::Layout() const { return CompareLayout(); }

std::vector<size_t> CompareRowSource::ListColumns() const { return Layout().tableOrder; }

void CompareRowSource::Cell(size_t row, size_t column, std::string* text) const {
    const CompareEntry entry = EntryAt(row);
    const CompareRow& r = *entry.row;
    text->clear();
    // Only the new side's own counts go blank for a removed entry; its deltas are still shown.
    const bool newSide = column == COLUMN_SIZE || column == COLUMN_LOC || column == COLUMN_LLOC ||
                         column == COLUMN_COMML || column == COLUMN_RATIO;
    if ((newSide && r.status == COMPARE_REMOVED) || (column == COLUMN_RATIO_OLD && r.status == COMPARE_ADDED)) return;
    switch (column) {
    case COLUMN_NAME: {
        std::string scratch;
        *text = CompareEntryName(m_names, entry, &scratch);
        return;
    }
    case COLUMN_TYPE: *text = NodeTypeText(r.type); return;
    case COLUMN_STATUS: *text = CompareStatusText(r.status); return;
    case COLUMN_SIZE: *text = UnsignedText(r.size); return;
    case COLUMN_SIZE_DELTA: *text = std::to_string(r.sizeDelta); return;
    case COLUMN_LOC: *text = UnsignedText(r.loc); return;
    case COLUMN_LOC_DELTA: *text = std::to_string(r.locDelta); return;
    case COLUMN_LLOC: *text = UnsignedText(r.lloc); return;
    case COLUMN_LLOC_DELTA: *text = std::to_string(r.llocDelta); return;
    case COLUMN_COMML: *text = UnsignedText(r.comml); return;
    case COLUMN_COMML_DELTA: *text = std::to_string(r.commlDelta); return;
    case COLUMN_RATIO: *text = RatioText(r.ratio); return;
    case COLUMN_RATIO_OLD: *text = RatioText(r.ratioOld); return;
    default: return;
    }
}

// Counts, deltas and ratios start with the largest; #, Name, Type and Status start ascending.
bool CompareRowSource::FirstDescending(size_t column) const { return column >= COLUMN_SIZE; }

void CompareRowSource::Sort(size_t column, bool descending) {
    // The keys are one byte each, so sizeof is their count, 14. Sorting by # keeps the current
    // order.
    if (column == COLUMN_INDEX || column >= sizeof kKeys) return;
    // Ties keep their earlier order when ascending and reverse it when descending, so sorting by
    // name and then by status leaves names in order within each status.
    SortCompareRows(&m_rows, descending ? ORDER_DESCENDING : ORDER_ASCENDING, kKeys[column]);
    m_entries.emplace(m_rows);
}

// The result points into `scratch`, so it lasts only until the caller changes that string.
const char* CompareRowSource::FilterText(size_t row, std::string* scratch) const {
    return CompareEntryName(m_names, EntryAt(row), scratch);
}

uint8_t CompareRowSource::RowMark(size_t row) const {
    const uint8_t status = EntryAt(row).row->status;
    return status == COMPARE_ADDED ? ROW_ADDED : status == COMPARE_REMOVED ? ROW_REMOVED : ROW_PLAIN;
}
