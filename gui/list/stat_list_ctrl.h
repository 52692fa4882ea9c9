// The statistics list: the report list over the project's rows, one per
// entry of the tree's flat list (or, while a filter narrows it, per entry
// shown), sorted by the tree's own sort, directory rows in bold. While
// asked to, it shows the function totals of every file and folder in
// four more columns. Beyond every list it deletes rows, opens files,
// finds a row by the letters typed, and says in tooltips what a column
// counts and what a cut name holds.
#ifndef QUORVEL_GUI_LIST_STAT_LIST_CTRL_H
#define QUORVEL_GUI_LIST_STAT_LIST_CTRL_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/longlong.h>

#include "functions/function_totals.h"
#include "gui/common/report_list.h"
#include "model/project_tree.h"
#include "report/project_rows.h"

class StatListCtrl : public ReportList {
public:
    StatListCtrl(ProjectTree* tree, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    // Shows another project from now on (refresh to see it).
    void SetTree(ProjectTree* tree) { m_rows->SetTree(tree); }

    // The width at which every column, Name at 460 pixels, is in view.
    int StartingWidth() const { return WantedWidth(); }
    // The whole name of a row for its tooltip, when the Name column is too
    // narrow for it; empty otherwise.
    wxString NameToolTip(long row) const;

    // Removes the selected rows after the user's confirmation, then tells
    // the handler of changed rows (or, without one, refreshes itself).
    void DeleteSelected();
    // Who hears that the rows changed; it refreshes the list.
    void SetRowsChangedHandler(std::function<void()> handler) { m_rowsChanged = std::move(handler); }
    // Opens a file row in the application registered for it.
    void OpenItem(long row);

    // The entry of the flat list that row `row` shows.
    uint32_t EntryAt(long row) const;
    // The entries of the selected rows, top to bottom.
    std::vector<uint32_t> SelectedEntries() const;
    // The row that shows entry `entry`, or -1 while the filter hides it.
    long RowOf(uint32_t entry) const { return ItemOf(entry); }

    // Adds the Functions, CCN Max, CCN Mean and CogC Max columns, showing `totals`
    // (by full path), or shows new totals in them; refreshes.
    void ShowFunctionColumns(FunctionTotalsByPath totals);
    // Takes the four columns away (a sort by one of them becomes a sort
    // by Name); refreshes.
    void HideFunctionColumns();
    bool FunctionColumnsShown() const { return m_rows->TotalsShown(); }
    // What the function columns show; empty while hidden.
    const FunctionTotalsByPath& FunctionColumnTotals() const { return m_rows->Totals(); }

private:
    void OnListKeyDown(wxListEvent& event);
    void OnRowsKeyDown(wxKeyEvent& event);
    void OnRowsChar(wxKeyEvent& event);
    void OnRowsMotion(wxMouseEvent& event);
    void OnItemActivated(wxListEvent& event);
    long RowAt(const wxPoint& screen) const;

    ProjectRowSource* m_rows;             // the list's source
    std::function<void()> m_rowsChanged;  // told after a Delete, or empty
    std::string m_typed;                  // letters typed to find a row, until a pause
    wxLongLong m_typedAt = 0;             // when the last of them was typed (ms)
};

#endif
