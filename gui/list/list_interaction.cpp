// What the user does in the statistics list beyond sorting: delete the
// selected rows, open a file row, find a row by its name.
#include <cctype>
#include <cstring>
#include <string>

#include <wx/msgdlg.h>
#include <wx/time.h>

#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "gui/list/stat_list_ctrl.h"
#include "gui/common/file_opener.h"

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
        SelectAll();
        return;
    }
    event.Skip();
}

namespace {

// Typing pauses longer than this start a new search.
const long kTypeAheadPauseMs = 1000;

// The last segment of a path, lower-cased in ASCII.
std::string LastSegmentLower(const char* path) {
    const char* slash = path == nullptr ? nullptr : strrchr(path, '/');
    std::string segment = path == nullptr ? std::string() : std::string(slash != nullptr && slash[1] ? slash + 1 : path);
    for (char& c : segment) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return segment;
}

}  // namespace

// Letters typed in the list find the next row whose last path segment
// starts with them, as file managers do; a pause starts over.
void StatListCtrl::OnRowsChar(wxKeyEvent& event) {
    const int key = event.GetUnicodeKey();
    if (key == WXK_NONE || key < 0x20 || key == 0x7F || (event.GetModifiers() & ~wxMOD_SHIFT) != 0) {
        event.Skip();
        return;
    }
    const wxLongLong now = wxGetLocalTimeMillis();
    if (now - m_typedAt > kTypeAheadPauseMs) m_typed.clear();
    m_typedAt = now;
    m_typed += static_cast<char>(tolower(key < 0x80 ? key : '?'));
    const long count = GetItemCount();
    const long current = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    // A further letter may still fit the current row; a first one moves on.
    const long first = m_typed.size() > 1 && current >= 0 ? current : current + 1;
    for (long k = 0; k < count; ++k) {
        const long row = (first + k) % count;
        std::string path;
        m_rows->Cell(EntryAt(row), PROJECT_COLUMN_NAME, &path);
        if (path.empty()) continue;
        if (LastSegmentLower(path.c_str()).compare(0, m_typed.size(), m_typed) != 0) continue;
        SetItemState(-1, 0, wxLIST_STATE_SELECTED);
        SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        EnsureVisible(row);
        return;
    }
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
        if (TreeRemoveAt(m_rows->Tree(), EntryAt(row)) == TREE_FAILED) break;
    }
    if (!removed) return;
    TreeCompact(m_rows->Tree());
    ShowRows();
    if (m_rowsChanged) {
        m_rowsChanged();
    } else {
        RefreshList();
    }
}

void StatListCtrl::OnItemActivated(wxListEvent& event) { OpenItem(event.GetIndex()); }

void StatListCtrl::OpenItem(long row) {
    if (row < 0 || m_rows->Tree() == nullptr || TreeTypeAt(m_rows->Tree(), EntryAt(row)) != NODE_FILE) return;
    std::string path;
    m_rows->Cell(EntryAt(row), PROJECT_COLUMN_NAME, &path);
    OpenInDesktop(this, path.empty() ? nullptr : path.c_str());
}
