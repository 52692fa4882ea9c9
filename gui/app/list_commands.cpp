// What the user does with the rows of a large project: the filter above the
// list and Files only (View), Copy and Select all (Edit), Export list
// (File).
#include <wx/menu.h>

#include "addfiles/chooser_outcome.h"
#include "gui/app/file_types.h"
#include "gui/app/quorvel_frame.h"
#include "gui/common/list_copy.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "gui/list/stat_list_ctrl.h"
#include "model/readable_file.h"
#include "model/write_file.h"
#include "report/project_report.h"

void QuorvelFrame::ApplyListFilter() {
    if (m_list == nullptr || m_filterField == nullptr) return;
    const bool filesOnly = GetMenuBar() != nullptr && GetMenuBar()->IsChecked(CMD_FILES_ONLY);
    m_list->SetFilter(MakeRowFilter(TextToPath(m_filterField->GetValue()), filesOnly));
    SetDataTools(m_list->GetItemCount() != 0);
}

// Every keystroke narrows the list at once; filtering the rows of a large
// project takes a few milliseconds.
void QuorvelFrame::OnFilterText(wxCommandEvent&) { ApplyListFilter(); }

// Escape empties the field and goes back to the list; Enter goes to the
// list too. The project's shortcuts that are no editing keys of a text
// field (Add's Ctrl+Shift+A, which the field would take as "select none",
// and Update's F5) run their commands here; Delete stays the field's.
void QuorvelFrame::OnFilterKey(wxKeyEvent& event) {
    const int modifiers = event.GetModifiers();
    const bool add = modifiers == (wxMOD_CONTROL | wxMOD_SHIFT) &&
                     (event.GetKeyCode() == 'A' || event.GetKeyCode() == 'a');
    const bool update = modifiers == wxMOD_NONE && event.GetKeyCode() == WXK_F5;
    if (add || update) {
        const int command = add ? TOOL_ADD : TOOL_UPDATE;
        if (GetMenuBar() == nullptr || GetMenuBar()->IsEnabled(command)) {
            wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, command));
        }
        return;
    }
    if (event.GetKeyCode() == WXK_ESCAPE) {
        m_filterField->ChangeValue(wxString());
        ApplyListFilter();
        if (m_list != nullptr) m_list->SetFocus();
        return;
    }
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        if (m_list != nullptr) m_list->SetFocus();
        return;
    }
    event.Skip();
}

void QuorvelFrame::ClearFilter() {
    if (m_filterField != nullptr) m_filterField->ChangeValue(wxString());
    if (GetMenuBar() != nullptr) GetMenuBar()->Check(CMD_FILES_ONLY, false);
    ApplyListFilter();
}

void QuorvelFrame::OnFilterMenu(wxCommandEvent&) {
    if (m_filterField == nullptr) return;
    m_filterField->SetFocus();
    m_filterField->SelectAll();
}

void QuorvelFrame::OnFilesOnly(wxCommandEvent&) { ApplyListFilter(); }

// In the filter field Copy and Select all act on its text, as in any field.
void QuorvelFrame::OnCopy(wxCommandEvent&) {
    if (m_filterField != nullptr && FindFocus() == m_filterField) {
        m_filterField->Copy();
        return;
    }
    if (m_list != nullptr) CopySelectedRows(*m_list);
}

void QuorvelFrame::OnSelectAll(wxCommandEvent&) {
    if (m_filterField != nullptr && FindFocus() == m_filterField) {
        m_filterField->SelectAll();
        return;
    }
    if (m_list != nullptr) m_list->SelectAll();
}

void QuorvelFrame::OnExportList(wxCommandEvent&) {
    wxString path = ChooseExportFile(this, wxS("Export list"), ExportFileTypes);
    if (!path.empty()) ExportList(path);
}

bool QuorvelFrame::ExportList(const wxString& path) {
    if (m_list == nullptr) return false;
    std::vector<uint32_t> entries;
    for (long row = 0; row < m_list->GetItemCount(); ++row) entries.push_back(m_list->EntryAt(row));
    const ReportFormat format = path.Lower().EndsWith(wxS(".json")) ? FORMAT_JSON : FORMAT_CSV;
    int error = WriteFileWith(TextToPath(path).c_str(), [&](FILE* out) {
        // The function columns go too while the list shows them.
        return WriteReport(m_project, format, out, false, &entries,
                           m_list->FunctionColumnsShown() ? &m_list->FunctionColumnTotals() : nullptr);
    });
    if (error == 0) return true;
    ShowProblem(this, wxS("Export list"), wxS("Cannot save ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(error)));
    return false;
}
