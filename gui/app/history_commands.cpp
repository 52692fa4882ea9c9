// Project > History: the folders of the project over the revisions of
// their git repository, charted in a window of its own, and the comparison
// of a revision of the chart with the project.
#include <set>

#include <wx/listctrl.h>

#include "addfiles/add_producer.h"
#include "addfiles/chooser_outcome.h"
#include "gui/app/file_types.h"
#include "gui/app/quorvel_frame.h"
#include "gui/app/running_command.h"
#include "gui/compare/compare_window.h"
#include "gui/common/delayed_progress.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "gui/history/history_dialog.h"
#include "gui/history/history_window.h"
#include "gui/list/stat_list_ctrl.h"
#include "counting/run_count.h"
#include "gui/common/window_count_listener.h"

namespace {

// What History charts, as its titles name it: the first folder's name,
// "src", or "src and 2 more".
wxString HistoryName(const std::vector<std::string>& paths) {
    const std::string& first = paths.front();
    const size_t slash = first.rfind('/');
    wxString name = PathToDisplay(slash == std::string::npos || slash + 1 == first.size() ? first.c_str()
                                                                                          : first.c_str() + slash + 1);
    if (paths.size() > 1) name += wxString::Format(wxS(" and %zu more"), paths.size() - 1);
    return name;
}

}  // namespace

void QuorvelFrame::OnHistory(wxCommandEvent&) {
    const std::vector<std::string> paths = HistoryPaths();
    if (paths.empty()) return;
    if (AskHistoryChoice(this, &m_historyChoice, HistoryName(paths))) ShowHistory(paths, m_historyChoice);
}

// Opening the repository on every menu update would cost: the answer is
// kept for the base it was found for.
void QuorvelFrame::OnHistoryUpdateUI(wxUpdateUIEvent& event) {
    const TreePlace base = m_project != nullptr ? TreeBase(m_project) : TreePlace{nullptr, 0};
    std::string scratch;
    const char* path = base.node != nullptr ? PlacePath(base, &scratch) : nullptr;
    if (path == nullptr || *path == '\0') {
        event.Enable(false);
        return;
    }
    if (path != m_historyBase) {
        m_historyBase = path;
        WorkTree work;
        RevError error;
        m_historyBaseOk = OpenWorkTree(m_historyBase, &work, &error) == REV_OK;
    }
    event.Enable(m_historyBaseOk && m_running == 0);
}

std::vector<std::string> QuorvelFrame::HistoryPaths() const {
    std::vector<std::string> paths;
    std::set<std::string> seen;
    std::string scratch;
    if (m_list != nullptr) {
        for (const uint32_t entry : m_list->SelectedEntries()) {
            const char* path = TreePathAt(m_project, entry, &scratch);
            if (path == nullptr) continue;
            std::string folder = path;
            // A file stands for the folder that holds it.
            if (TreeTypeAt(m_project, entry) == NODE_FILE) folder.erase(std::min(folder.size(), folder.rfind('/')));
            if (!folder.empty() && seen.insert(folder).second) paths.push_back(folder);
        }
    }
    if (paths.empty()) {
        const TreePlace base = TreeBase(m_project);
        const char* path = base.node != nullptr ? PlacePath(base, &scratch) : nullptr;
        if (path != nullptr && *path != '\0') paths.push_back(path);
    }
    return paths;
}

HistoryWindow* QuorvelFrame::ShowHistory(const std::vector<std::string>& paths, const HistoryChoice& choice) {
    RunningCommand running(&m_running);
    const wxString caption = wxS("History");
    WorkTree work;
    RevError error;
    std::vector<Revision> revisions;
    int8_t result = OpenWorkTree(paths.front(), &work, &error);
    if (result == REV_OK) result = ListChosenRevisions(work, choice, &revisions, &error);
    if (result == REV_OK && revisions.empty()) {
        ShowProblem(this, caption, wxS("No revision matches."));
        return nullptr;
    }
    std::vector<HistoryRow> rows;
    std::vector<CountedItem> failed;
    if (result == REV_OK) {
        BlobCounts counts;
        // Functions are read only for a chart of them: they cost more than the counts.
        counts.functions = IsFunctionMeasure(choice.measure);
        // The History window's progress: the revision and the files counted.
        struct Listener : HistoryListener {
            Listener(wxWindow* owner, int delayMs, size_t revisions, std::vector<CountedItem>* failed)
                : progress(owner, wxS("History Progress"), delayMs), revisions(revisions), failed(failed) {}
            bool Show(size_t revision, size_t taken, const CountedItem*) override {
                return progress.Show(
                    wxString::Format(wxS("Revision %zu of %zu: %zu files counted"), revision + 1, revisions, taken));
            }
            void Failed(const CountedItem& item) override { failed->push_back(item); }
            DelayedProgress progress;          // the window, after a moment
            size_t revisions;                  // the revisions counted in all
            std::vector<CountedItem>* failed;  // what could not be counted
        } listener(this, m_updateProgressDelayMs, revisions.size(), &failed);
        HistoryRequest request;
        request.work = &work;
        request.revisions = revisions;
        request.paths = paths;
        request.masks = m_walkMasks;
        request.rules = &m_walkRules;
        request.blobs = &counts;
        result = CountHistory(request, &listener, &rows, &error);
    }
    // Stop keeps the revisions counted so far, the oldest ones: they are
    // charted, and the window says where the counting stopped.
    const bool stopped = result == REV_STOPPED;
    if (stopped && rows.empty()) return nullptr;
    if (result != REV_OK && !stopped) {
        ShowProblem(this, caption, PathToDisplay(RevErrorText(error).c_str()));
        return nullptr;
    }
    ReportUnreadFiles(caption, failed);
    const size_t counted = rows.size() / paths.size();
    auto* window = new HistoryWindow(this, std::move(rows), paths.size(), choice.measure, HistoryName(paths),
                                     IsFunctionMeasure(choice.measure));
    if (stopped) {
        window->SetStatusText(wxString::Format(wxS("Stopped after %zu of %zu revisions"), counted, revisions.size()));
    }
    window->SetPictureChooser([this, window]() {
        return ChooseExportFile(window, wxS("Save picture"), PictureFileTypes);
    });
    window->SetReportChooser([this, window]() {
        return ChooseExportFile(window, wxS("Export report"), ReportFileTypes);
    });
    window->SetCompareHandler([this, paths](const HistoryRow& row) { CompareWithRevision(paths, row); });
    window->ShowFitted(window->GetSize());
    return window;
}

// Counts `paths` at the revision of `row` into `old` (with `functions`,
// their functions too), a progress window over `owner` after a moment;
// REV_STOPPED when the user stopped it. A folder the revision lacks is no
// failure: it was added since.
int8_t QuorvelFrame::CountRevisionSide(wxWindow* owner, const std::vector<std::string>& paths, const HistoryRow& row,
                                       ProjectTree* old, FunctionFiles* functions, std::vector<CountedItem>* failed,
                                       RevError* error) {
    WorkTree work;
    Revision revision;
    int8_t result = OpenWorkTree(paths.front(), &work, error);
    if (result == REV_OK) result = ResolveRevision(work, row.commit, &revision, error);
    if (result != REV_OK) return result;
    BlobCounts counts;
    counts.functions = functions != nullptr;
    const CountRequest request = RevisionRequest(&work, &revision, paths, m_walkMasks, &m_walkRules, &counts);
    CountOutcome outcome;
    WindowCountListener progress(
        owner, wxS("Compare Progress"), m_updateProgressDelayMs,
        [](size_t taken, size_t) { return wxString::Format(wxS("%zu files counted"), taken); }, false,
        [failed](const CountedItem& item) {
            if (item.kind != ITEM_NOTE || item.result != NOTE_CANNOT_READ) failed->push_back(item);
        });
    result = RunCount(request, old, functions, &progress, &outcome);
    *error = outcome.error;
    return result;
}

// The old side is counted into a tree of its own, freed once the rows are
// made, as a project file's is.
CompareWindow* QuorvelFrame::CompareWithRevision(const std::vector<std::string>& paths, const HistoryRow& row) {
    RunningCommand running(&m_running);
    const wxString caption = wxS("Compare with revision");
    ProjectTree old;
    std::vector<CountedItem> failed;
    RevError error;
    const int8_t result = CountRevisionSide(this, paths, row, &old, nullptr, &failed, &error);
    if (result == REV_STOPPED) {
        ShowNote(this, caption, wxS("Stopped: no comparison was made."));
        return nullptr;
    }
    if (result != REV_OK) {
        ShowProblem(this, caption, PathToDisplay(RevErrorText(error).c_str()));
        return nullptr;
    }
    ReportUnreadFiles(caption, failed);
    Comparison comparison = CompareProjects(&old, m_project);
    MarkUnreadable(&comparison, UnreadFilePaths(failed), {});
    CompareWindow* window = ShowComparison(wxString::FromUTF8(row.rev), std::move(comparison));
    window->SetFunctionsHandler([this, window, paths, row]() { CompareFunctionsWithRevision(window, paths, row); });
    return window;
}

FunctionCompareWindow* QuorvelFrame::CompareFunctionsWithRevision(wxWindow* owner,
                                                                  const std::vector<std::string>& paths,
                                                                  const HistoryRow& row) {
    RunningCommand running(&m_running);
    ProjectTree old;
    FunctionFiles oldFunctions, newFunctions;
    std::vector<CountedItem> failed;
    RevError error;
    const int8_t result = CountRevisionSide(owner, paths, row, &old, &oldFunctions, &failed, &error);
    if (result == REV_STOPPED) return nullptr;
    if (result != REV_OK) {
        ShowProblem(owner, wxS("Compare with revision"), PathToDisplay(RevErrorText(error).c_str()));
        return nullptr;
    }
    if (!ReadProjectFunctions(owner, wxS("Compare Progress"), &newFunctions)) return nullptr;
    return ShowFunctionComparison(wxString::FromUTF8(row.rev), &old, failed, std::move(oldFunctions),
                                  std::move(newFunctions));
}
