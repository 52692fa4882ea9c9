// Project > Project map: the map window over the current project, and the
// row of what is clicked in it.
#include "addfiles/chooser_outcome.h"
#include "gui/app/file_types.h"
#include "gui/app/quorvel_frame.h"
#include "gui/list/stat_list_ctrl.h"
#include "engine/count_engine.h"
#include "engine/drive_engine.h"
#include "gui/common/delayed_progress.h"
#include "gui/treemap/map_window.h"
#include "counting/run_count.h"
#include "gui/common/window_count_listener.h"

void QuorvelFrame::OnProjectMap(wxCommandEvent&) {
    if (!m_map) {
        m_map = new MapWindow(this, m_project);
        m_map->SetSelectHandler([this](TreePlace place) { ShowInList(place); });
        m_map->SetPictureChooser([this]() {
            return ChooseExportFile(m_map.get(), wxS("Save picture"), PictureFileTypes);
        });
        m_map->SetComplexitySource([this](MapComplexity* totals) { return ReadComplexity(totals); });
        m_map->ShowFitted(m_map->GetSize());
    }
    m_map->Show();
    m_map->Raise();
}

void QuorvelFrame::ShowInList(TreePlace place) {
    if (m_list == nullptr || place.node == nullptr) return;
    // The list is sorted in place: an entry's position is its index. A row
    // the filter hides is shown by clearing the filter first.
    const uint32_t entry = PlaceIndex(m_project, place);
    if (entry >= TreeCount(m_project) || TreePlaceAt(m_project, entry) != place) return;
    if (m_list->RowOf(entry) < 0) ClearFilter();
    const long row = m_list->RowOf(entry);
    if (row < 0) return;
    m_list->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(row);
}

// Every file of the project is read for its functions (a progress window
// and Stop after a moment); the project's counts stay as they are.
bool QuorvelFrame::ReadComplexity(MapComplexity* totals) {
    FunctionFiles functions;
    if (!ReadProjectFunctions(m_map ? static_cast<wxWindow*>(m_map.get()) : this, wxS("Map Progress"), &functions)) {
        return false;
    }
    *totals = TotalsByPath(functions, kMapCcnLimit);
    return true;
}

bool QuorvelFrame::ReadProjectFunctions(wxWindow* owner, const wxString& title, FunctionFiles* functions) {
    CountRequest request;
    request.reads = READ_PROJECT;
    request.keeps = KEEP_FUNCTIONS_ONLY;
    request.functions = true;
    CountOutcome outcome;
    WindowCountListener progress(
        owner, title, m_updateProgressDelayMs,
        [](size_t taken, size_t total) { return wxString::Format(wxS("%zu of %zu files read"), taken, total); }, false,
        nullptr);
    return RunCount(request, m_project, functions, &progress, &outcome) == REV_OK;
}
