/*
 * Walks the selection from the top row down, joins the cells with tabs under a line of titles, and
 * gives the text to the clipboard.
 */
#include "gui/common/list_copy.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "gui/common/report_list.h"

wxString SelectedRowsText(const wxListCtrl& list) {
    wxString text;
    const int columns = list.GetColumnCount();
    for (int c = 0; c < columns; ++c) {
        wxListItem head;
        head.SetMask(wxLIST_MASK_TEXT);
        list.GetColumn(c, head);
        text += (c == 0 ? wxString() : wxString(wxS("\t"))) + head.GetText();
    }
    text += wxS("\n");
    // The search starts before the first row with -1, and the same value ends it.
    long row = -1;
    while ((row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1) {
        // A name the list shows cut is copied whole.
        const auto* report = dynamic_cast<const ReportList*>(&list);
        for (int c = 0; c < columns; ++c) {
            text += (c == 0 ? wxString() : wxString(wxS("\t"))) +
                    (report != nullptr ? report->FullItemText(row, c) : list.GetItemText(row, c));
        }
        text += wxS("\n");
    }
    return text;
}

void CopySelectedRows(const wxListCtrl& list) {
    // Without this the title line alone would replace what the clipboard holds.
    if (list.GetSelectedItemCount() == 0) return;
    wxClipboardLocker locker;
    if (!locker) return;
    // The clipboard takes ownership of the data object, so it is not deleted here; the locker
    // closes the clipboard on return.
    wxTheClipboard->SetData(new wxTextDataObject(SelectedRowsText(list)));
}
