// Copying the selected rows of a list, as the lists' Copy commands do.
#ifndef QUORVEL_GUI_COMMON_LIST_COPY_H
#define QUORVEL_GUI_COMMON_LIST_COPY_H

#include <wx/listctrl.h>
#include <wx/string.h>

// The selected rows of `list` as tab-separated text: a line of the column
// titles, then a line a row, each cell as the list shows it.
wxString SelectedRowsText(const wxListCtrl& list);

// Puts SelectedRowsText on the clipboard; nothing when no row is selected.
void CopySelectedRows(const wxListCtrl& list);

#endif
