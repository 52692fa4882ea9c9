// A project's rows as its list shows them: one per entry of the tree's flat
// list, sorted by the tree's own sort, with the function totals of every
// file and folder in four more columns while they are shown.
#ifndef QUORVEL_REPORT_PROJECT_ROWS_H
#define QUORVEL_REPORT_PROJECT_ROWS_H

#include "functions/function_totals.h"
#include "model/project_tree.h"
#include "report/project_report.h"
#include "report/row_source.h"

// Row N is entry N of the tree's flat list, its columns PROJECT_COLUMN_*; an emptied entry (removed, not
// yet compacted) has blank cells.
class ProjectRowSource : public RowSource {
public:
    explicit ProjectRowSource(ProjectTree* tree) : m_tree(tree) {}

    // Shows another project from now on (not owned).
    void SetTree(ProjectTree* tree) { m_tree = tree; }
    ProjectTree* Tree() const { return m_tree; }
    // Shows the Functions, CCN Max, CCN Mean and CogC Max columns with `totals` (by
    // full path), or takes them away.
    void ShowTotals(FunctionTotalsByPath totals);
    void HideTotals();
    bool TotalsShown() const { return m_totalsShown; }
    // The totals the function columns show; empty while hidden.
    const FunctionTotalsByPath& Totals() const { return m_totals; }

    const ReportLayout& Layout() const override;
    std::vector<size_t> ListColumns() const override;
    size_t RowCount() const override;
    void Cell(size_t row, size_t column, std::string* text) const override;
    std::string WidestCell(size_t column) const override;
    bool FirstDescending(size_t column) const override;
    void Sort(size_t column, bool descending) override;
    bool ShownRows(const RowFilter& filter, std::vector<uint32_t>* rows) const override;
    const char* FilterText(size_t row, std::string* scratch) const override;
    int RowType(size_t row) const override;

private:
    FunctionTotals TotalsOf(size_t row) const;

    ProjectTree* m_tree;                    // the project shown, not owned; may be null
    bool m_totalsShown = false;             // the four function columns are shown
    FunctionTotalsByPath m_totals;          // what they show; empty while hidden
};

#endif
