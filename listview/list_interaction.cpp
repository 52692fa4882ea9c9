// What the user does in the statistics list: sort by a column, delete the
// selected rows, open a file row.
#include <wx/msgdlg.h>
#include <wx/process.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "gui_common/message_box.h"
#include "gui_common/path_text.h"
#include "listview/stat_list_ctrl.h"
#include "model/file_uri.h"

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

// Delete and Backspace are the list's own. Every other key goes on to the
// control's handling (arrows, Shift and Ctrl selection, Home, End, the page
// keys, Enter).
void StatListCtrl::OnListKeyDown(wxListEvent& event) {
    int key = event.GetKeyCode();
    if (key == WXK_BACK || key == WXK_DELETE) {
        DeleteSelected();
    } else {
        event.Skip();
    }
}

// Ctrl+A selects every row, which the control itself does not do.
void StatListCtrl::OnRowsKeyDown(wxKeyEvent& event) {
    if (event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == 'A') {
        for (long row = 0; row < GetItemCount(); ++row) SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        return;
    }
    event.Skip();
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
    if (m_rowsChanged) {
        m_rowsChanged();
    } else {
        RefreshList();
    }
}

void StatListCtrl::OnItemActivated(wxListEvent& event) { OpenItem(event.GetIndex()); }

namespace {

const wxChar kNoOpener[] = wxS("No application could be started to open\n");

// The desktop's opener, run without waiting for it: when it ends with a
// failure (no application for the file, a broken one), the user is told
// which file did not open. It deletes itself when the opener ends.
class OpenerProcess : public wxProcess {
public:
    OpenerProcess(wxWindow* list, const wxString& path) : m_list(list), m_path(path) {}
    void OnTerminate(int, int status) override {
        if (status != 0) ShowProblem(m_list.get(), wxS("Open File"), kNoOpener + m_path);
        delete this;
    }

private:
    wxWeakRef<wxWindow> m_list;  // the list, or null once it is gone
    wxString m_path;             // the file shown in the message
};

}  // namespace

// The file goes to the desktop's opener as one argument, never through a
// shell command line, and as a file:// address, so that no name is taken
// for a web address or an option. A name that is not absolute (only a
// crafted project holds one) names no file to open.
void StatListCtrl::OpenItem(long row) {
    if (row < 0 || TreeTypeAt(m_tree, static_cast<uint32_t>(row)) != NODE_FILE) return;
    const FileStats* s = TreeStatsAt(m_tree, static_cast<uint32_t>(row));
    wxString path = PathToText(s == nullptr ? nullptr : s->path);
    const std::string uri = FileUri(s == nullptr ? nullptr : s->path);
    if (uri.empty()) {
        ShowProblem(this, wxS("Open File"), kNoOpener + path);
        return;
    }
    auto* opener = new OpenerProcess(this, path);
    const wxString address = wxString::FromAscii(uri.c_str());
    const wchar_t* argv[] = {L"xdg-open", address.wc_str(), nullptr};
    if (wxExecute(argv, wxEXEC_ASYNC, opener) == 0) {
        // Not started at all; wx has not taken the process over.
        delete opener;
        ShowProblem(this, wxS("Open File"), kNoOpener + path);
    }
}
