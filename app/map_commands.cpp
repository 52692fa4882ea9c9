// Project > Project map: the map window over the current project, and the
// row of what is clicked in it.
#include "addfiles/chooser_outcome.h"
#include "app/file_types.h"
#include "app/quorvel_frame.h"
#include "listview/stat_list_ctrl.h"
#include "treemap/gui/map_window.h"

void QuorvelFrame::OnProjectMap(wxCommandEvent&) {
    if (!m_map) {
        m_map = new MapWindow(this, m_project);
        m_map->SetSelectHandler([this](const ProjectNode* node) { ShowInList(node); });
        m_map->SetPictureChooser([this]() {
            return ChooseOneFile(m_map.get(), wxS("Save picture"), CTRFD_SAVE, PictureFileTypes, &m_pictureFolder);
        });
    }
    m_map->Show();
    m_map->Raise();
}

void QuorvelFrame::ShowInList(const ProjectNode* node) {
    if (m_list == nullptr || node == nullptr) return;
    // The list is sorted in place: an entry's row is its position.
    long row = static_cast<long>(node->index);
    if (row >= m_list->GetItemCount() || m_project->nodes.items[row] != node) return;
    m_list->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(row);
}
