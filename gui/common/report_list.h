// The list of every table of the desktop program: a virtual report list
// over a row source, its columns the source's report columns (titles and
// alignment as the report's table gives them). A click on a header sorts
// by that column; each column keeps the direction it last sorted in, and a
// second click on the sort column turns it; the arrow follows. Folder rows
// are bold, added rows green, removed rows red; names are shown as the
// user's text, changes with their sign.
#ifndef QUORVEL_GUI_COMMON_REPORT_LIST_H
#define QUORVEL_GUI_COMMON_REPORT_LIST_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include "report/row_source.h"

// How a list sizes and draws its columns, beyond what the source says.
struct ReportListLook {
    std::vector<int> firstWidths;  // per column of the layout: its width before it is fitted (0: 50)
    size_t firstSort = 0;          // the column the source's rows come sorted by, ascending
    int roomColumn = -1;           // the column that takes the room the others leave, or -1
    int roomStart = 0;             // its width in a window opened at its smallest
    int roomLeast = 0;             // its least width as the window narrows
    int widestName = 0;            // the widest a name column grows to show its longest name; 0: not measured
    bool tenPoints = false;        // rows in the system's font at 10 points (else the list's own)
    std::vector<wxString> tips;    // per column of the layout: what its header's tooltip says (none: "")
};

class ReportList : public wxListCtrl {
public:
    ReportList(wxWindow* parent, wxWindowID id, const wxSize& size, std::unique_ptr<RowSource> source,
               ReportListLook look, const wxString& name = wxS("listCtrl"));
    ~ReportList() override;

    RowSource* Source() const { return m_source.get(); }

    // Takes the rows from the source again: sorts them by the sort column,
    // applies the filter, fits the columns and repaints.
    void RefreshList();
    // Shows the columns the source lists now (after it added or took some
    // away); a sort by a column gone becomes an ascending sort by
    // `fallback`.
    void ShowColumns(size_t fallback);
    // Shows only the rows `filter` and the source's own narrowing let
    // through; the selection is cleared.
    void SetFilter(const RowFilter& filter);
    const RowFilter& Filter() const { return m_filter; }
    // Takes the rows shown from the source again, after its narrowing
    // changed.
    void ShowRows();

    // Sorts as a click on the header of list column `column` does.
    void SortByColumn(int column);
    // The column of the layout sorted by, and its direction.
    size_t SortColumn() const { return m_sortColumn; }
    bool SortDescending() const { return m_descending[m_sortColumn] != 0; }

    // The text of list column `column` at `item` whole, as the source gives
    // it (the list shows a name too wide for its column cut in the middle).
    wxString FullItemText(long item, int column) const;

    // The source's row shown at `item`, or SIZE_MAX.
    size_t SourceRow(long item) const;
    // The item that shows the source's row `row`, or -1 while it is not shown.
    long ItemOf(size_t row) const;
    // The source's rows shown, in order.
    std::vector<uint32_t> ShownRows() const;
    // Selects every row shown.
    void SelectAll();

    // Every column but the room column as wide as its title with the sort
    // arrow, its widest cell (in the font of folder rows) and its first
    // width; the room column takes the room left.
    void FitColumns();
    // The width at which every column shows whole, the room column at its
    // starting width or as wide as its longest name.
    int WantedWidth() const;
    // The layout's column shown in list column `column`, or SIZE_MAX.
    size_t LayoutColumn(int column) const;
    // The font of `row`'s text.
    const wxFont& RowFont(size_t row) const;
    // The header window, whose tooltip follows the pointer over the
    // columns; null without one.
    wxWindow* HeaderWindow() const { return m_header; }
    // The list column under `x` in the list's window, or -1 past the last.
    int ColumnAt(int x) const;

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemColumnImage(long item, long column) const override;
    wxListItemAttr* OnGetItemAttr(long item) const override;

private:
    void OnColumnClick(wxListEvent& event);
    // Ctrl+1 to Ctrl+9 sort by the first nine columns, as a click on their
    // header does, so a list sorts without a mouse.
    void OnRowsKey(wxKeyEvent& event);
    void OnSized(wxSizeEvent& event);
    void OnHeaderMotion(wxMouseEvent& event);
    // The list column that shows the layout's `column`, or -1.
    int ListColumnOf(size_t column) const;
    void FitRoomColumn();
    void ShowSortArrow(int image);

    std::unique_ptr<RowSource> m_source;  // the rows
    ReportListLook m_look;               // widths and font
    std::vector<size_t> m_columns;       // per list column: the layout's column it shows
    size_t m_sortColumn;                 // the layout's column sorted by
    std::vector<uint8_t> m_descending;   // per layout column: 1 when it last sorted (or first sorts) descending
    RowFilter m_filter;                  // what the words shown must hold; empty shows every row
    bool m_narrowed = false;             // m_shown holds the rows shown; else every row is shown, in order
    std::vector<uint32_t> m_shown;       // while narrowed: the source's row each item shows
    wxImageList* m_arrows;               // the two sort arrows, owned
    wxWindow* m_header = nullptr;        // the header, an inner window; null without one
    mutable wxListItemAttr m_attrs[2][3];  // [folder?][ROW_*]; handed out by OnGetItemAttr
};

#endif
