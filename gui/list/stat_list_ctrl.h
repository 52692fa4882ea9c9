// The statistics list: a virtual report list with one row per entry of the
// project tree's flat list (or, while a filter narrows it, per entry shown),
// answering cell by cell from the tree, sorted by one column, directory rows
// in bold. While asked to, it shows the function totals of every file and
// folder in three more columns, looked up by path.
#ifndef QUORVEL_GUI_LIST_STAT_LIST_CTRL_H
#define QUORVEL_GUI_LIST_STAT_LIST_CTRL_H

#include <cstdint>
#include <functional>

#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include <string>
#include <vector>

#include <wx/longlong.h>

#include "functions/function_totals.h"
#include "gui/common/list_header.h"
#include "model/project_tree.h"
#include "model/row_filter.h"

class StatListCtrl : public wxListCtrl {
public:
    StatListCtrl(ProjectTree* tree, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    ~StatListCtrl() override;

    // Takes the row count from the tree, sorts it and repaints.
    void RefreshList();
    // Shows another project from now on (refresh to see it).
    void SetTree(ProjectTree* tree) { m_tree = tree; }
    // Sorts the tree by the current column and its order.
    void SortList();
    // Puts image 0 (up), 1 (down) or -1 (none) into a column header.
    void SetColumnSortImage(int column, int image);

    // Makes every number column as wide as its widest value in the bold
    // font and its title, and gives Name the room that is left (at least
    // 460 pixels). RefreshList does it after every refresh.
    void FitColumns();
    // The width at which every column, Name at 460 pixels, is in view.
    int StartingWidth() const;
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

    // Shows only the rows `filter` lets through (an empty one shows all);
    // the selection is cleared.
    void SetFilter(const RowFilter& filter);
    const RowFilter& Filter() const { return m_filter; }
    // The entry of the flat list that row `row` shows.
    uint32_t EntryAt(long row) const;
    // The entries of the selected rows, top to bottom.
    std::vector<uint32_t> SelectedEntries() const;
    // The row that shows entry `entry`, or -1 while the filter hides it.
    long RowOf(uint32_t entry) const;
    // Selects every row shown.
    void SelectAll();

    // Adds the Functions, CCN Max and CCN Mean columns, showing `totals`
    // (by full path), or shows new totals in them; refreshes.
    void ShowFunctionColumns(FunctionTotalsByPath totals);
    // Takes the three columns away (a sort by one of them becomes a sort
    // by Name); refreshes.
    void HideFunctionColumns();
    bool FunctionColumnsShown() const { return m_functionColumns; }

    // The sortable column sorted by: 0 "Name" to 5 "Comment Ratio", then
    // 6 "Functions" to 8 "CCN Mean".
    uint8_t SortColumn() const { return m_sortColumn; }
    bool SortDescending(int sortColumn) const { return m_sortDescending[sortColumn] != 0; }

    // The header window, whose tooltip follows the pointer over the columns.
    wxWindow* HeaderWindow() const { return m_header; }

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemColumnImage(long item, long column) const override;
    wxListItemAttr* OnGetItemAttr(long item) const override;

private:
    void OnColumnClick(wxListEvent& event);
    void OnListKeyDown(wxListEvent& event);
    void OnRowsKeyDown(wxKeyEvent& event);
    void OnRowsMotion(wxMouseEvent& event);
    void OnHeaderMotion(wxMouseEvent& event);
    void OnSized(wxSizeEvent& event);
    void FitNameColumn();
    int TextWidth(const wxString& text, const wxFont* font) const;
    long RowAt(const wxPoint& screen) const;
    static wxString ColumnTitle(int column);
    // What the header's tooltip says of `column`; "" for no column.
    static wxString ColumnTip(int column);
    // The column under `x` in the list's window, or -1 past the last.
    int ColumnAt(int x) const;
    static int ColumnFirstWidth(int column);
    void OnItemActivated(wxListEvent& event);
    // The function totals of row `item`'s entry.
    FunctionTotals TotalsOfRow(long item) const;
    // Makes `column` (sortable) the one sorted by, its arrow in its header.
    void SetSortColumn(uint8_t column);
    void OnRowsChar(wxKeyEvent& event);
    // Takes the filter's rows from the tree again (after a change or a sort).
    void ApplyFilter();

    wxImageList* m_imageList;     // the two sort arrows, owned
    uint8_t m_sortColumn;         // 0 "Name" to 8 "CCN Mean"; below 6 without the function columns
    uint8_t m_sortDescending[9];  // per sortable column: 0 ascending, 1 descending
    wxListItemAttr* m_dirAttr;    // directory rows: bold
    wxListItemAttr* m_fileAttr;   // file rows: normal weight
    wxFont* m_font;               // the font of the two attributes
    ProjectTree* m_tree;          // the project shown, not owned
    std::function<void()> m_rowsChanged;  // told after a Delete, or empty
    RowFilter m_filter;           // what the list is narrowed to; empty shows every entry
    wxWindow* m_header = nullptr;  // the header, an inner window; null without one
    std::vector<uint32_t> m_rows; // while the filter narrows: the entry each row shows
    bool m_functionColumns = false;        // the three function columns are shown
    FunctionTotalsByPath m_functionTotals;  // what they show; empty while hidden
    std::string m_typed;          // letters typed to find a row, until a pause
    wxLongLong m_typedAt = 0;     // when the last of them was typed (ms)
};

#endif
