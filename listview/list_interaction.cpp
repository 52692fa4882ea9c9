// What the user does in the statistics list: sort by a column, delete the
// selected rows, open a file row.
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "display/message_box.h"
#include "display/path_text.h"
#include "listview/stat_list_ctrl.h"

void StatListCtrl::OnColumnClick(wxListEvent& event) {
    const uint8_t c = static_cast<uint8_t>(event.GetColumn() - 1);
    if (c > 5) return;  // "#" does not sort
    if (c == m_sortColumn) {
        m_sortDescending[c] = m_sortDescending[c] == 0 ? 1 : 0;
    } else {
        SetColumnSortImage(m_sortColumn + 1, SORT_IMAGE_NONE);
        m_sortColumn = c;
    }
    SetColumnSortImage(c + 1, m_sortDescending[c] ? SORT_IMAGE_DOWN : SORT_IMAGE_UP);
    RefreshList();
}

void StatListCtrl::OnListKeyDown(wxListEvent& event) {
    int key = event.GetKeyCode();
    if (key == WXK_BACK || key == WXK_DELETE) DeleteSelected();
}

// Removal only empties cells of the flat list until the tree is compacted,
// so row indices stay valid for the whole loop; rows that went with a
// removed directory are skipped.
void StatListCtrl::DeleteSelected() {
    long row = -1;
    bool removed = false;
    while ((row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1) {
        if (!removed) {
            wxMessageDialog ask(nullptr, wxS("Are you sure you want to remove selected items from the list?"),
                                wxS("Delete Selected Items"), wxYES_NO | wxICON_QUESTION);
            if (ask.ShowModal() != wxID_YES) return;
        }
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
        removed = true;
        if (TreeRemoveAt(m_tree, static_cast<uint32_t>(row)) == TREE_FAILED) break;
    }
    if (!removed) return;
    TreeCompact(m_tree);
    SetItemCount(TreeCount(m_tree));
    RefreshList();
}

void StatListCtrl::OnItemActivated(wxListEvent& event) { OpenItem(event.GetIndex()); }

// The file goes to the desktop's opener as one argument, never through a
// shell command line, so any name opens the file it names.
void StatListCtrl::OpenItem(long row) {
    if (row < 0 || TreeTypeAt(m_tree, static_cast<uint32_t>(row)) != NODE_FILE) return;
    const FileStats* s = TreeStatsAt(m_tree, static_cast<uint32_t>(row));
    wxString path = PathToText(s == nullptr ? nullptr : s->path);
    if (!wxLaunchDefaultApplication(path)) {
        ShowProblem(this, wxS("Open File"), wxS("No application could be started to open\n") + path);
    }
}
