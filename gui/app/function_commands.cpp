// Project > Functions: the functions of the project's files (or of the
// selected rows' files and folders), read now on the counting engine, in a
// window of their own. View > Function columns: their totals in the list.
#include <set>

#include <wx/filename.h>

#include "gui/addfiles/ctr_file_dir.h"
#include "gui/app/file_types.h"
#include "gui/app/quorvel_frame.h"
#include "gui/app/running_command.h"
#include "engine/count_engine.h"
#include "engine/drive_engine.h"
#include "functions/function_totals.h"
#include "gui/functions/functions_window.h"
#include "gui/common/delayed_progress.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "gui/list/stat_list_ctrl.h"
#include "model/row_filter.h"
#include "counting/run_count.h"
#include "gui/common/window_count_listener.h"

namespace {

// The limit of the totals' count of functions above it, which the columns
// do not show.
const uint32_t kListCcnLimit = 15;

}  // namespace

void QuorvelFrame::OnFunctions(wxCommandEvent&) { ShowFunctions(); }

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
    if (!ReadProjectFunctions(this, wxS("Functions Progress"), &functions)) {
        if (wxMenuBar* bar = GetMenuBar()) bar->Check(CMD_FUNCTION_COLUMNS, false);
        m_list->HideFunctionColumns();
        return false;
    }
    m_list->ShowFunctionColumns(TotalsByPath(functions, kListCcnLimit));
    return true;
}

// A selected folder stands for every file below it.
std::vector<std::string> QuorvelFrame::FunctionFilePaths() const {
    std::set<std::string> files, folders;
    std::string scratch;
    if (m_list != nullptr) {
        for (const uint32_t entry : m_list->SelectedEntries()) {
            const char* path = TreePathAt(m_project, entry, &scratch);
            if (path == nullptr) continue;
            (TreeTypeAt(m_project, entry) == NODE_FILE ? files : folders).insert(path);
        }
    }
    const bool all = files.empty() && folders.empty();
    std::vector<std::string> paths;
    for (uint32_t i = 0; i < TreeCount(m_project); ++i) {
        if (TreeTypeAt(m_project, i) != NODE_FILE) continue;
        const char* path = TreePathAt(m_project, i, &scratch);
        if (path == nullptr) continue;
        bool chosen = all || files.count(path) > 0;
        for (std::string folder = path; !chosen && folder.size() > 1;) {
            const size_t slash = folder.rfind('/');
            if (slash == std::string::npos) break;
            folder.erase(slash == 0 ? 1 : slash);
            chosen = folders.count(folder) > 0;
        }
        if (chosen) paths.push_back(path);
    }
    return paths;
}

// The files are read again for their functions; the project's counts stay
// as they are. Stop shows nothing: a list of some files' functions would
// pass for all of them.
FunctionsWindow* QuorvelFrame::ShowFunctions() {
    RunningCommand running(&m_running);
    const wxString caption = wxS("Functions");
    const std::vector<std::string> paths = FunctionFilePaths();
    if (paths.empty()) {
        ShowProblem(this, caption, wxS("The project holds no file."));
        return nullptr;
    }
    std::vector<CountedItem> failed;
    CountRequest request;
    request.reads = READ_FILES;
    request.keeps = KEEP_FUNCTIONS_ONLY;
    request.files = paths;
    request.functions = true;
    FunctionFiles read;
    CountOutcome outcome;
    int8_t result = REV_OK;
    {
        WindowCountListener progress(
            this, wxS("Functions Progress"), m_updateProgressDelayMs,
            [](size_t taken, size_t total) { return wxString::Format(wxS("%zu of %zu files read"), taken, total); },
            false, [&failed](const CountedItem& item) { failed.push_back(item); });
        result = RunCount(request, m_project, &read, &progress, &outcome);
    }
    if (result != REV_OK) return nullptr;
    // The files with functions, in the order they were listed.
    std::vector<ListedFile> files;
    for (const std::string& path : paths) {
        auto found = read.find(path);
        if (found != read.end()) files.push_back(ListedFile{path, found->second});
    }
    ReportUnreadFiles(caption, failed);
    const wxString name = m_projectPath.empty() ? wxString() : wxFileName(m_projectPath).GetFullName();
    auto* window = new FunctionsWindow(this, name, std::move(files), FilterBaseLength(m_project));
    window->SetCsvChooser([this, window]() {
        return ChooseExportFile(window, wxS("Save as CSV"), CsvFileTypes);
    });
    window->ShowFitted(window->WantedSize());
    return window;
}
