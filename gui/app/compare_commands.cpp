// Project > Compare with project and Compare with folder: the current
// project (the new side) against a saved one or a folder counted now (the
// old side), in a window of its own.
#include <wx/filename.h>

#include "addfiles/chooser_outcome.h"
#include "gui/app/file_types.h"
#include "gui/app/load_problem.h"
#include "gui/app/quorvel_frame.h"
#include "gui/app/running_command.h"
#include "addfiles/add_producer.h"
#include "gui/addfiles/ctr_file_dir.h"
#include "compare/function_compare.h"
#include "gui/compare/compare_window.h"
#include "gui/functions/function_compare_window.h"
#include "gui/common/delayed_progress.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "engine/drive_engine.h"
#include "projectfile/project_file.h"
#include "counting/run_count.h"
#include "gui/common/window_count_listener.h"

CompareWindow* QuorvelFrame::ShowComparison(const wxString& oldName, Comparison comparison) {
    auto* window = new CompareWindow(this, oldName, std::move(comparison));
    window->SetCsvChooser([this, window]() {
        return ChooseExportFile(window, wxS("Save as CSV"), CsvFileTypes);
    });
    window->SetReportChooser([this, window]() {
        return ChooseExportFile(window, wxS("Export report"), ReportFileTypes);
    });
    window->ShowFitted(window->WantedSize());
    return window;
}

void QuorvelFrame::OnCompareProject(wxCommandEvent&) {
    wxString path = ChooseOneFile(this, wxS("Compare with project"), CTRFD_OPEN, ProjectFileTypes, nullptr);
    if (!path.empty()) CompareWithProjectFile(path);
}

// The old side is loaded into a tree of its own beside the project, and
// freed once the rows are made: the window keeps the rows alone. A file
// that could not be read completely gives no comparison, since what is
// missing of it would show as added.
CompareWindow* QuorvelFrame::CompareWithProjectFile(const wxString& path) {
    ProjectTree old;
    LoadOutcome loaded = LoadProjectFile(&old, TextToPath(path).c_str());
    if (!LoadedWhole(loaded)) {
        ShowProblem(this, wxS("Compare with project"), LoadProblemText(path, loaded, wxS("No comparison was made.")));
        return nullptr;
    }
    return ShowComparison(wxFileName(path).GetFullName(), CompareProjects(&old, m_project));
}

// The folder is chosen in the add chooser's folder view: the first folder
// picked is compared.
void QuorvelFrame::OnCompareFolder(wxCommandEvent&) {
    wxArrayString picked;
    CtrFileDir chooser(this, wxS("Compare with folder"), CTRFD_FOLDERS, &picked, &m_sourceTypes, nullptr, nullptr);
    chooser.ShowModal();
    if (!picked.empty()) CompareWithFolder(picked[0]);
}

bool QuorvelFrame::CountFolderSide(wxWindow* owner, const std::string& folder, ProjectTree* old,
                                   FunctionFiles* functions, std::vector<CountedItem>* failed) {
    CountRequest request;
    request.entries = {AddEntry{folder, ADD_WALK, 0, 0}};
    request.masks = m_walkMasks;
    request.rules = &m_walkRules;
    request.functions = functions != nullptr;
    CountOutcome outcome;
    const wxString counted = functions != nullptr ? wxS("%zu files read") : wxS("%zu files counted");
    WindowCountListener progress(
        owner, wxS("Compare Progress"), m_updateProgressDelayMs,
        [&counted](size_t taken, size_t) { return wxString::Format(counted, taken); }, false,
        [failed](const CountedItem& item) { failed->push_back(item); });
    return RunCount(request, old, functions, &progress, &outcome) == REV_OK;
}

// The folder is walked and counted with the masks of the project's Add, as
// quorvel-cli --compare FOLDER counts it with its masks; Stop gives no
// comparison, since what was not counted would show as added.
CompareWindow* QuorvelFrame::CompareWithFolder(const wxString& path) {
    RunningCommand running(&m_running);
    const wxString caption = wxS("Compare with folder");
    const std::string folder = TextToPath(path);
    ProjectTree old;
    std::vector<CountedItem> failed;
    if (!CountFolderSide(this, folder, &old, nullptr, &failed)) {
        ShowNote(this, caption, wxS("Stopped: no comparison was made."));
        return nullptr;
    }
    ReportUnreadFiles(caption, failed);
    if (TreeCount(&old) == 0) {
        ShowProblem(this, caption, PathToDisplay(folder.c_str()) + wxS(" holds no file to compare."));
        return nullptr;
    }
    Comparison comparison = CompareProjects(&old, m_project);
    MarkUnreadable(&comparison, UnreadFilePaths(failed), {});
    CompareWindow* window = ShowComparison(wxFileName(path).GetFullName(), std::move(comparison));
    const wxString name = wxFileName(path).GetFullName();
    window->SetFunctionsHandler([this, window, folder, name]() { CompareFunctionsWithFolder(window, folder, name); });
    return window;
}

// The sides are read again with their functions: a comparison of counts
// does not read them, as most comparisons never ask.
FunctionCompareWindow* QuorvelFrame::CompareFunctionsWithFolder(wxWindow* owner, const std::string& folder,
                                                                const wxString& name) {
    RunningCommand running(&m_running);
    ProjectTree old;
    FunctionFiles oldFunctions, newFunctions;
    std::vector<CountedItem> failed;
    if (!CountFolderSide(owner, folder, &old, &oldFunctions, &failed) ||
        !ReadProjectFunctions(owner, wxS("Compare Progress"), &newFunctions)) {
        return nullptr;
    }
    return ShowFunctionComparison(name, &old, failed, std::move(oldFunctions), std::move(newFunctions));
}

FunctionCompareWindow* QuorvelFrame::ShowFunctionComparison(const wxString& name, ProjectTree* old,
                                                            const std::vector<CountedItem>& failed,
                                                            FunctionFiles oldFunctions, FunctionFiles newFunctions) {
    Comparison files = CompareProjects(old, m_project);
    MarkUnreadable(&files, UnreadFilePaths(failed), {});
    FunctionComparison comparison = CompareFunctions(files, oldFunctions, newFunctions, false);
    std::vector<FunctionFiles> sides;
    sides.push_back(std::move(oldFunctions));
    sides.push_back(std::move(newFunctions));
    auto* window = new FunctionCompareWindow(this, name, std::move(comparison), std::move(sides), files.newBase,
                                             files.oldBase);
    window->SetCsvChooser([this, window]() {
        return ChooseExportFile(window, wxS("Save as CSV"), CsvFileTypes);
    });
    window->ShowFitted(window->GetSize());
    return window;
}
