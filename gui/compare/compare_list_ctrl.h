// The list of a comparison in the desktop program: a virtual report list
// over the rows it holds, built like the statistics list: a click on a
// header sorts by that column and a second click reverses, with the arrow;
// folders bold, added rows green, removed rows red, deltas with their
// sign. It can show the changed rows alone.
#ifndef QUORVEL_GUI_COMPARE_COMPARE_LIST_CTRL_H
#define QUORVEL_GUI_COMPARE_COMPARE_LIST_CTRL_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include "compare/compare_entries.h"
#include "compare/project_compare.h"
#include "model/row_filter.h"

class CompareListCtrl : public wxListCtrl {
public:
    // The rows come in name order, with the comparison's names; the list
    // sorts them in place.
    CompareListCtrl(wxWindow* parent, wxWindowID id, std::vector<CompareRow> rows, CompareNames names);
    ~CompareListCtrl() override;

    // Shows the rows that are not "same" alone, or every row again.
    void SetChangedOnly(bool changedOnly);
    // Shows only the rows whose relative name `filter` lets through (with
    // Changed only, both must).
    void SetFilter(const RowFilter& filter);

    // Sorts as a click on the header of `column` does.
    void SortByColumn(int column);

    // The entry shown at `item` (a row, or a folder of a row's run), or
    // no entry (a null row).
    CompareEntry EntryAt(long item) const;
    // The rows in the order of the last sort, and the numbers of the
    // entries shown, in the order shown (see CompareEntries).
    const std::vector<CompareRow>& Rows() const { return m_rows; }
    const std::vector<uint32_t>& Shown() const { return m_shown; }

    int SortColumn() const { return m_sortColumn; }
    bool SortDescending() const { return m_descending[m_sortColumn] != 0; }
    // Every entry the list holds, shown or not.
    size_t RowCount() const { return m_entries->Count(); }
    // The comparison's names, and the relative path of an entry.
    const CompareNames& Names() const { return m_names; }
    std::string NameOf(CompareEntry entry) const;

    // The width at which every column shows whole, Name as wide as its
    // longest name (up to 600 pixels, at least its smallest width).
    int WantedWidth() const;

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemColumnImage(long item, long column) const override;
    wxListItemAttr* OnGetItemAttr(long item) const override;

private:
    void OnColumnClick(wxListEvent& event);
    void OnSized(wxSizeEvent& event);
    // Every column but Name as wide as its widest cell and its title; Name
    // takes the room left.
    void FitColumns();
    void FitNameColumn();
    void ShowRows();

    std::vector<CompareRow> m_rows;  // every row, in the order of the last sort
    std::optional<CompareEntries> m_entries;  // the entries of m_rows, made again after each sort
    CompareNames m_names;            // their names
    std::vector<uint32_t> m_shown;   // the numbers of the entries shown, in order
    bool m_changedOnly;              // "same" rows are left out
    RowFilter m_filter;              // what the names shown must hold
    int m_sortColumn;                // the column sorted by (1 to 13)
    std::vector<uint8_t> m_descending;  // per column: 1 when it last sorted descending (the sort column:
                                        // now); clicked again it turns, another column keeps its own
    wxImageList* m_arrows;           // the two sort arrows, owned
    mutable wxListItemAttr m_attrs[2][3];  // [folder?][added, removed, other]; handed out by OnGetItemAttr
};

#endif
