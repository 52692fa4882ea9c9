// A comparison of functions as its list shows it: one row per function of
// either side, sorted by any column, narrowed by words of its file or name
// and to the functions that changed.
#ifndef QUORVEL_COMPARE_FUNCTION_COMPARE_ROWS_H
#define QUORVEL_COMPARE_FUNCTION_COMPARE_ROWS_H

#include <cstdint>
#include <string>
#include <vector>

#include "compare/function_compare.h"
#include "report/row_source.h"

// Row N is Comparison().rows[N], in the order of the last sort.
class FunctionCompareRowSource : public RowSource {
public:
    // Files show without their side's base (the new side's, or the old
    // side's) where they lie below it.
    FunctionCompareRowSource(FunctionComparison comparison, std::string newBase, std::string oldBase);

    // From now on the functions that are not "same" alone, or every one.
    void SetChangedOnly(bool changedOnly) { m_changedOnly = changedOnly; }
    const FunctionComparison& Comparison() const { return m_comparison; }
    // The full path of the file of row `row`.
    const std::string& FileOf(size_t row) const { return m_comparison.files[m_comparison.rows[row].file]; }

    const ReportLayout& Layout() const override { return FunctionCompareLayout(); }
    std::vector<size_t> ListColumns() const override { return Layout().tableOrder; }
    size_t RowCount() const override { return m_comparison.rows.size(); }
    void Cell(size_t row, size_t column, std::string* text) const override;
    std::string WidestCell(size_t column) const override;
    bool FirstDescending(size_t column) const override;
    void Sort(size_t column, bool descending) override;
    const char* FilterText(size_t row, std::string* scratch) const override;
    bool Kept(size_t row) const override { return !m_changedOnly || m_comparison.rows[row].status != COMPARE_SAME; }
    bool KeepsAll() const override { return !m_changedOnly; }
    uint8_t RowMark(size_t row) const override;

private:
    std::string ShownFile(const FunctionCompareRow& row) const;

    FunctionComparison m_comparison;   // the rows, in the order of the last sort
    std::string m_newBase, m_oldBase;  // the sides' bases
    bool m_changedOnly = false;        // the same ones left out
};

#endif
