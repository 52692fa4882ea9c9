// The Project menu and View > Function columns: the windows a project
// opens beside the main one. Their commands sit beside those windows; the
// main window gives them the project, the selection and its choosers.
#include <wx/filename.h>
#include <wx/menu.h>

#include "addfiles/chooser_outcome.h"
#include "functions/function_totals.h"
#include "gui/addfiles/ctr_file_dir.h"
#include "gui/app/file_types.h"
#include "gui/app/quorvel_frame.h"
#include "gui/common/path_text.h"
#include "gui/common/project_functions.h"
#include "gui/common/window_fit.h"
#include "gui/compare/compare_commands.h"
#include "gui/functions/function_commands.h"
#include "gui/history/history_commands.h"
#include "gui/hotspots/hotspot_commands.h"
#include "gui/list/stat_list_ctrl.h"
#include "gui/treemap/map_window.h"
#include "model/row_filter.h"

namespace {

// The limit of the totals' count of functions above it, which the list's
// columns do not show.
const uint32_t kListCcnLimit = 15;

}  // namespace

CommandSite QuorvelFrame::Site() {
    const ExportChooser choose = [](wxWindow* parent, const wxString& title, uint8_t kind) {
        const FileType* types = kind == EXPORT_CSV      ? CsvFileTypes
                                : kind == EXPORT_REPORT ? ReportFileTypes
                                                        : PictureFileTypes;
        return ChooseExportFile(parent, title, types);
    };
    return CommandSite{this, &m_session, m_updateProgressDelayMs, choose};
}

std::vector<uint32_t> QuorvelFrame::SelectedEntries() const {
    return m_list != nullptr ? m_list->SelectedEntries() : std::vector<uint32_t>();
}

void QuorvelFrame::OnCompareProject(wxCommandEvent&) {
    wxString path = ChooseOneFile(this, wxS("Compare with project"), CTRFD_OPEN, ProjectFileTypes, nullptr);
    if (!path.empty()) CompareWithProjectFile(path);
}

CompareWindow* QuorvelFrame::CompareWithProjectFile(const wxString& path) {
    return ::CompareWithProjectFile(Site(), path);
}

// The folder is chosen in the add chooser's folder view: the first folder
// picked is compared.
void QuorvelFrame::OnCompareFolder(wxCommandEvent&) {
    wxArrayString picked;
    CtrFileDir chooser(this, wxS("Compare with folder"), CTRFD_FOLDERS, &picked, &m_sourceTypes, nullptr, nullptr);
    chooser.SetConfirmLabel("Compare");
    chooser.ShowModal();
    if (!picked.empty()) CompareWithFolder(picked[0]);
}

CompareWindow* QuorvelFrame::CompareWithFolder(const wxString& path) { return ::CompareWithFolder(Site(), path); }

void QuorvelFrame::OnHistory(wxCommandEvent&) {
    const CommandSite site = Site();
    RunHistory(site, HistoryPaths(), [site](const std::vector<std::string>& paths, const HistoryRow& row) {
        CompareWithRevision(site, paths, row);
    });
}

void QuorvelFrame::OnHistoryUpdateUI(wxUpdateUIEvent& event) {
    event.Enable(SessionInWorkTree(&m_session) && m_session.running == 0);
}

std::vector<std::string> QuorvelFrame::HistoryPaths() const { return HistoryFolders(m_project, SelectedEntries()); }

HistoryWindow* QuorvelFrame::ShowHistory(const std::vector<std::string>& paths, const HistoryChoice& choice) {
    const CommandSite site = Site();
    return ::ShowHistory(site, paths, choice, [site](const std::vector<std::string>& folders, const HistoryRow& row) {
        CompareWithRevision(site, folders, row);
    });
}

void QuorvelFrame::OnHotspots(wxCommandEvent&) {
    RunHotspots(Site(), HistoryPaths(), [this](const Hotspots& hotspots) { ShowHotspotMap(hotspots); });
}

HotspotsWindow* QuorvelFrame::ShowHotspots(const std::vector<std::string>& paths, const HotspotChoice& choice) {
    return ::ShowHotspots(Site(), paths, choice, [this](const Hotspots& hotspots) { ShowHotspotMap(hotspots); });
}

// The files of the project take their scores by path: the count read the
// same files at the revision.
void QuorvelFrame::ShowHotspotMap(const Hotspots& hotspots) {
    wxCommandEvent open;
    OnProjectMap(open);
    MapScores scores;
    for (const FileHotspot& file : hotspots.files) AddMapScore(&scores, file.path, file.score);
    m_map->ShowScores(std::move(scores));
}

void QuorvelFrame::OnFunctions(wxCommandEvent&) { ShowFunctions(); }

std::vector<std::string> QuorvelFrame::FunctionFilePaths() const {
    return ::FunctionFilePaths(m_project, SelectedEntries());
}

// What the Functions window lists, for its title: the project's name, or
// the rows it was opened on ("kernel/bpf and 2 more", below the folder
// every row shares).
FunctionsWindow* QuorvelFrame::ShowFunctions() {
    wxString name = m_projectPath.empty() ? wxString() : wxFileName(m_projectPath).GetFullName();
    const std::vector<uint32_t> selected = SelectedEntries();
    if (!selected.empty()) {
        std::string scratch;
        const char* path = TreePathAt(m_project, selected.front(), &scratch);
        std::string shown = path != nullptr ? path : "";
        size_t from = std::min(FilterBaseLength(m_project), shown.size());
        if (from < shown.size() && shown[from] == '/') ++from;
        if (from < shown.size()) shown = shown.substr(from);
        name = PathToDisplay(shown.c_str());
        if (selected.size() > 1) name += wxString::Format(wxS(" and %zu more"), selected.size() - 1);
    }
    return ::ShowFunctions(Site(), FunctionFilePaths(), name);
}

void QuorvelFrame::OnFunctionColumns(wxCommandEvent&) {
    if (m_list == nullptr) return;
    if (GetMenuBar() != nullptr && GetMenuBar()->IsChecked(CMD_FUNCTION_COLUMNS)) {
        ReadFunctionColumns();
    } else {
        m_list->HideFunctionColumns();
    }
}

// Every file is read again: the totals of some files would pass for all,
// so a Stop takes the columns away.
bool QuorvelFrame::ReadFunctionColumns() {
    FunctionFiles functions;
    if (!ReadProjectFunctions(Site(), this, wxS("Functions Progress"), &functions)) {
        if (wxMenuBar* bar = GetMenuBar()) bar->Check(CMD_FUNCTION_COLUMNS, false);
        m_list->HideFunctionColumns();
        return false;
    }
    m_list->ShowFunctionColumns(TotalsByPath(functions, kListCcnLimit));
    // Four more columns: the window widens for them where the screen has
    // room, so the names keep theirs.
    const int wanted = m_list->WantedWidth() + (GetSize().x - GetClientSize().x);
    const int room = WorkAreaSize(this).x;
    if (!IsMaximized() && GetSize().x < wanted && GetSize().x < room) {
        SetSize(std::min(wanted, room), GetSize().y);
    }
    return true;
}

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
    wxWindow* owner = m_map ? static_cast<wxWindow*>(m_map.get()) : this;
    if (!ReadProjectFunctions(Site(), owner, wxS("Map Progress"), &functions)) return false;
    *totals = TotalsByPath(functions, kMapCcnLimit);
    return true;
}
