// The Add, Delete and Update commands and the status line.
#include "addfiles/ctr_file_dir.h"
#include "app/quorvel_frame.h"
#include "listview/stat_list_ctrl.h"

namespace {

// The project that receives added files. The chooser's callback is a plain
// function that gets only a path, so the target is kept here; it is read
// only while an add chooser runs.
ProjectTree* s_addTarget = nullptr;

void AddFileToProject(const char* path) {
    if (path != nullptr && s_addTarget != nullptr) TreeAddFile(s_addTarget, path);
}

}  // namespace

void QuorvelFrame::AddFiles() {
    wxArrayString picked;
    CtrFileDir chooser(this, wxS("Add files or directory"),
                       CTRFD_FOLDERS | CTRFD_MULTIPLE | CTRFD_EXPAND_FOLDERS | CTRFD_PROGRESS, &picked,
                       &m_sourceTypes, nullptr, nullptr);
    s_addTarget = m_project;
    chooser.SetFileCallback(AddFileToProject);
    chooser.ShowModal();
    bool rows = false;
    if (m_list != nullptr) {
        m_list->RefreshList();
        rows = m_list->GetItemCount() != 0;
    }
    SetDataTools(rows);
}

void QuorvelFrame::OnAddFiles(wxCommandEvent&) { AddFiles(); }

void QuorvelFrame::OnDeleteFiles(wxCommandEvent&) {
    if (m_list == nullptr) return;
    m_list->DeleteSelected();
    if (m_list->GetItemCount() == 0) SetDataTools(false);
}

void QuorvelFrame::OnUpdateStatistics(wxCommandEvent&) {
    if (m_list == nullptr) return;
    TreeRecountAll(m_project);
    m_list->RefreshList();
}

void QuorvelFrame::OnStatusBarUpdateUI(wxUpdateUIEvent&) {
    if (m_statusBar == nullptr) return;
    unsigned long rows = m_list == nullptr ? 0 : static_cast<unsigned long>(m_list->GetItemCount());
    wxString text;
    text.Printf(wxS(" Files in project:%lu"), rows);
    SetStatusText(text, 0);
}
