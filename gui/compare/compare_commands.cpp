// Project > Compare with project, Compare with folder and the History
// window's Compare: the old side is counted (or read) into a tree of its
// own beside the project and freed once the rows are made; the window
// keeps the rows alone.
#include "gui/compare/compare_commands.h"

#include <wx/filename.h>

#include "compare/function_compare.h"
#include "counting/run_count.h"
#include "gui/common/load_problem.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "gui/common/project_functions.h"
#include "gui/common/running_command.h"
#include "gui/common/unread_files.h"
#include "gui/common/window_count_listener.h"
#include "projectfile/project_file.h"

namespace {

// Walks and counts `folder` into `old` as Compare with folder does, with
// `functions` their functions too; what could not be read goes to
// `failed`. False when the user stopped it.
bool CountFolderSide(const CommandSite& site, wxWindow* owner, const std::string& folder, ProjectTree* old,
                     FunctionFiles* functions, std::vector<CountedItem>* failed) {
    CountRequest request;
    request.entries = {AddEntry{folder, ADD_WALK, 0, 0}};
    request.masks = site.session->walkMasks;
    request.rules = &site.session->walkRules;
    request.functions = functions != nullptr;
    CountOutcome outcome;
    const wxString counted = functions != nullptr ? wxS("%zu files read") : wxS("%zu files counted");
    WindowCountListener progress(
        owner, wxS("Compare Progress"), site.progressDelayMs,
        [&counted](size_t taken, size_t) { return wxString::Format(counted, taken); }, false,
        [failed](const CountedItem& item) { failed->push_back(item); });
    return RunCount(request, old, functions, &progress, &outcome) == REV_OK;
}

// Counts `paths` at the revision of `row` into `old` (with `functions`,
// their functions too), a progress window over `owner` after a moment;
// REV_STOPPED when the user stopped it. A folder the revision lacks is no
// failure: it was added since.
int8_t CountRevisionSide(const CommandSite& site, wxWindow* owner, const std::vector<std::string>& paths,
                         const HistoryRow& row, ProjectTree* old, FunctionFiles* functions,
                         std::vector<CountedItem>* failed, RevError* error) {
    WorkTree work;
    Revision revision;
    int8_t result = OpenWorkTree(paths.front(), &work, error);
    if (result == REV_OK) result = ResolveRevision(work, row.commit, &revision, error);
    if (result != REV_OK) return result;
    BlobCounts counts;
    counts.functions = functions != nullptr;
    counts.generated = site.session->walkRules.generated;
    const CountRequest request =
        RevisionRequest(&work, &revision, paths, site.session->walkMasks, &site.session->walkRules, &counts);
    CountOutcome outcome;
    WindowCountListener progress(
        owner, wxS("Compare Progress"), site.progressDelayMs,
        [](size_t taken, size_t) { return wxString::Format(wxS("%zu files counted"), taken); }, false,
        [failed](const CountedItem& item) {
            if (item.kind != ITEM_NOTE || item.result != NOTE_CANNOT_READ) failed->push_back(item);
        });
    result = RunCount(request, old, functions, &progress, &outcome);
    *error = outcome.error;
    return result;
}

// Opens the window of the functions of `old` (a side just counted, its
// unreadable files in `failed`) against the project's.
FunctionCompareWindow* ShowFunctionComparison(const CommandSite& site, const wxString& name, ProjectTree* old,
                                              const std::vector<CountedItem>& failed, FunctionFiles oldFunctions,
                                              FunctionFiles newFunctions) {
    Comparison files = CompareProjects(old, site.session->tree);
    MarkUnreadable(&files, UnreadFilePaths(failed), {});
    FunctionComparison comparison = CompareFunctions(files, oldFunctions, newFunctions, false);
    std::vector<FunctionFiles> sides;
    sides.push_back(std::move(oldFunctions));
    sides.push_back(std::move(newFunctions));
    auto* window = new FunctionCompareWindow(site.owner, name, std::move(comparison), std::move(sides), files.newBase,
                                             files.oldBase);
    window->SetCsvChooser([site, window]() { return site.chooseExport(window, wxS("Save as CSV"), EXPORT_CSV); });
    window->ShowFitted(window->GetSize());
    return window;
}

}  // namespace

CompareWindow* ShowComparison(const CommandSite& site, const wxString& oldName, Comparison comparison) {
    auto* window = new CompareWindow(site.owner, oldName, std::move(comparison));
    window->SetCsvChooser([site, window]() { return site.chooseExport(window, wxS("Save as CSV"), EXPORT_CSV); });
    window->SetReportChooser(
        [site, window]() { return site.chooseExport(window, wxS("Export report"), EXPORT_REPORT); });
    window->ShowFitted(window->WantedSize());
    return window;
}

// A file that could not be read completely gives no comparison, since what
// is missing of it would show as added.
CompareWindow* CompareWithProjectFile(const CommandSite& site, const wxString& path) {
    ProjectTree old;
    LoadOutcome loaded = LoadProjectFile(&old, TextToPath(path).c_str());
    if (!LoadedWhole(loaded)) {
        ShowProblem(site.owner, wxS("Compare with project"),
                    LoadProblemText(path, loaded, wxS("No comparison was made.")));
        return nullptr;
    }
    return ShowComparison(site, wxFileName(path).GetFullName(), CompareProjects(&old, site.session->tree));
}

// The folder is walked and counted with the masks of the project's Add, as
// quorvel-cli --compare FOLDER counts it with its masks; Stop gives no
// comparison, since what was not counted would show as added.
CompareWindow* CompareWithFolder(const CommandSite& site, const wxString& path) {
    RunningCommand running(&site.session->running);
    const wxString caption = wxS("Compare with folder");
    const std::string folder = TextToPath(path);
    ProjectTree old;
    std::vector<CountedItem> failed;
    if (!CountFolderSide(site, site.owner, folder, &old, nullptr, &failed)) {
        ShowNote(site.owner, caption, wxS("Stopped: no comparison was made."));
        return nullptr;
    }
    ReportUnreadFiles(site.owner, caption, failed);
    if (TreeCount(&old) == 0) {
        ShowProblem(site.owner, caption, PathToDisplay(folder.c_str()) + wxS(" holds no file to compare."));
        return nullptr;
    }
    Comparison comparison = CompareProjects(&old, site.session->tree);
    MarkUnreadable(&comparison, UnreadFilePaths(failed), {});
    const wxString name = wxFileName(path).GetFullName();
    CompareWindow* window = ShowComparison(site, name, std::move(comparison));
    window->SetFunctionsHandler([site, window, folder, name]() { CompareFunctionsWithFolder(site, window, folder, name); });
    return window;
}

CompareWindow* CompareWithRevision(const CommandSite& site, const std::vector<std::string>& paths,
                                   const HistoryRow& row) {
    RunningCommand running(&site.session->running);
    const wxString caption = wxS("Compare with revision");
    ProjectTree old;
    std::vector<CountedItem> failed;
    RevError error;
    const int8_t result = CountRevisionSide(site, site.owner, paths, row, &old, nullptr, &failed, &error);
    if (result == REV_STOPPED) {
        ShowNote(site.owner, caption, wxS("Stopped: no comparison was made."));
        return nullptr;
    }
    if (result != REV_OK) {
        ShowProblem(site.owner, caption, PathToDisplay(RevErrorText(error).c_str()));
        return nullptr;
    }
    ReportUnreadFiles(site.owner, caption, failed);
    Comparison comparison = CompareProjects(&old, site.session->tree);
    MarkUnreadable(&comparison, UnreadFilePaths(failed), {});
    CompareWindow* window = ShowComparison(site, wxString::FromUTF8(row.rev), std::move(comparison));
    window->SetFunctionsHandler([site, window, paths, row]() { CompareFunctionsWithRevision(site, window, paths, row); });
    return window;
}

// The sides are read again with their functions: a comparison of counts
// does not read them, as most comparisons never ask.
FunctionCompareWindow* CompareFunctionsWithFolder(const CommandSite& site, wxWindow* owner, const std::string& folder,
                                                  const wxString& name) {
    RunningCommand running(&site.session->running);
    ProjectTree old;
    FunctionFiles oldFunctions, newFunctions;
    std::vector<CountedItem> failed;
    if (!CountFolderSide(site, owner, folder, &old, &oldFunctions, &failed) ||
        !ReadProjectFunctions(site, owner, wxS("Compare Progress"), &newFunctions)) {
        return nullptr;
    }
    return ShowFunctionComparison(site, name, &old, failed, std::move(oldFunctions), std::move(newFunctions));
}

FunctionCompareWindow* CompareFunctionsWithRevision(const CommandSite& site, wxWindow* owner,
                                                    const std::vector<std::string>& paths, const HistoryRow& row) {
    RunningCommand running(&site.session->running);
    ProjectTree old;
    FunctionFiles oldFunctions, newFunctions;
    std::vector<CountedItem> failed;
    RevError error;
    const int8_t result = CountRevisionSide(site, owner, paths, row, &old, &oldFunctions, &failed, &error);
    if (result == REV_STOPPED) return nullptr;
    if (result != REV_OK) {
        ShowProblem(owner, wxS("Compare with revision"), PathToDisplay(RevErrorText(error).c_str()));
        return nullptr;
    }
    if (!ReadProjectFunctions(site, owner, wxS("Compare Progress"), &newFunctions)) return nullptr;
    return ShowFunctionComparison(site, wxString::FromUTF8(row.rev), &old, failed, std::move(oldFunctions),
                                  std::move(newFunctions));
}
