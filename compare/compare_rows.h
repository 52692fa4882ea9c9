// A comparison's entries as its list shows them: each folder of a run a
// row (see compare_entries.h), sorted by any column, narrowed by words of
// the relative name and to the entries that changed.
#ifndef QUORVEL_COMPARE_COMPARE_ROWS_H
#define QUORVEL_COMPARE_COMPARE_ROWS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compare/compare_entries.h"
#include "compare/project_compare.h"
#include "report/row_source.h"

// Row N is entry N of the rows in the order of the last sort. A side that
// does not hold an entry has no counts: an added row's old ratio and a
// removed row's new counts are blank.
class CompareRowSource : public RowSource {
public:
    // The rows come in name order, with the comparison's names.
    CompareRowSource(std::vector<CompareRow> rows, CompareNames names);
    // The entries refer to the rows it holds.
    CompareRowSource(const CompareRowSource&) = delete;
    CompareRowSource& operator=(const CompareRowSource&) = delete;

    // From now on the entries that are not "same" alone, or every entry.
    void SetChangedOnly(bool changedOnly) { m_changedOnly = changedOnly; }
    const std::vector<CompareRow>& Rows() const { return m_rows; }
    const CompareNames& Names() const { return m_names; }
    // Entry `row` (a row, or a folder of a row's run).
    CompareEntry EntryAt(size_t row) const { return m_entries->At(row); }
    // An entry's relative path.
    std::string NameOf(CompareEntry entry) const;

    const ReportLayout& Layout() const override;
    std::vector<size_t> ListColumns() const override;
    size_t RowCount() const override { return m_entries->Count(); }
    void Cell(size_t row, size_t column, std::string* text) const override;
    bool FirstDescending(size_t column) const override;
    void Sort(size_t column, bool descending) override;
    const char* FilterText(size_t row, std::string* scratch) const override;
    int RowType(size_t row) const override { return EntryAt(row).row->type; }
    bool Kept(size_t row) const override { return !m_changedOnly || EntryAt(row).row->status != COMPARE_SAME; }
    bool KeepsAll() const override { return !m_changedOnly; }
    uint8_t RowMark(size_t row) const override;

private:
    std::vector<CompareRow> m_rows;           // every row, in the order of the last sort
    std::optional<CompareEntries> m_entries;  // the entries of m_rows, made again after each sort
    CompareNames m_names;                     // their names
    bool m_changedOnly = false;               // "same" entries are left out
};

#endif
