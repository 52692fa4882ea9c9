// The list of a comparison of functions: a virtual report list of every
// function of either side with its status and the change of its
// complexity and length, sorted by a click on a header (a second click
// reverses), narrowed by words and to the functions that changed.
#ifndef QUORVEL_GUI_FUNCTIONS_FUNCTION_COMPARE_LIST_H
#define QUORVEL_GUI_FUNCTIONS_FUNCTION_COMPARE_LIST_H

#include <cstdint>
#include <string>
#include <vector>

#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include "compare/function_compare.h"
#include "model/row_filter.h"

class FunctionCompareList : public wxListCtrl {
public:
    // The files show without the first `baseLength` bytes of their paths
    // where they lie below the base (the new side's, or the old side's).
    FunctionCompareList(wxWindow* parent, FunctionComparison comparison, std::string newBase, std::string oldBase);
    ~FunctionCompareList() override;

    void SetFilter(const RowFilter& filter, bool changedOnly);
    void SortByColumn(int column);

    // The comparison, its rows in the order of the last sort, and the rows
    // shown, in order.
    FunctionComparison ShownComparison() const;
    size_t RowCount() const { return m_comparison.rows.size(); }
    std::string FileAt(long item) const;

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemColumnImage(long item, long column) const override;
    wxListItemAttr* OnGetItemAttr(long item) const override;

private:
    void OnColumnClick(wxListEvent& event);
    void ShowRows();
    std::string ShownFile(const FunctionCompareRow& row) const;
    int64_t Delta(const FunctionCompareRow& row, bool ccn) const;

    FunctionComparison m_comparison;    // the rows, in the order of the last sort
    std::string m_newBase, m_oldBase;   // the sides' bases
    std::vector<uint32_t> m_shown;      // positions of the rows shown
    RowFilter m_filter;                 // what the file or name shown must hold
    bool m_changedOnly = false;         // the same ones left out
    int m_sortColumn = 0;               // the column sorted by
    std::vector<uint8_t> m_descending;  // per column: 1 when it sorts descending next
    wxImageList* m_arrows;              // the sort arrows, owned
    mutable wxListItemAttr m_attrs[3];  // added, removed, other
};

#endif
