/*
 * Turns a History request into a chart window in one pass: the choice names the revisions,
 * CountHistory fills a row for each path at each revision, and the rows move into a new
 * HistoryWindow. RunHistory asks first and ShowHistory does the work, so ShowHistory can also be
 * called with a choice already made. Errors travel as a REV_ code in `result`; a step runs only
 * while it is REV_OK, and a failure is told once, after the counting.
 */
#include "gui/history/history_commands.h"

#include "gui/common/delayed_progress.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "gui/common/running_command.h"
#include "gui/common/unread_files.h"
#include "gui/history/history_dialog.h"
#include "history/history_rows.h"

// ShowHistory has no such check of its own: it calls paths.front() and divides by paths.size(), so
// its callers must pass at least one path.
void RunHistory(const CommandSite& site, const std::vector<std::string>& paths, const RevisionCompare& compare) {
    if (paths.empty()) return;
    // A reference into the session, so an accepted answer is the start of the next dialog; a
    // cancelled one leaves it as it was.
    HistoryChoice& choice = site.session->historyChoice;
    if (AskHistoryChoice(site.owner, &choice, FoldersName(paths))) ShowHistory(site, paths, choice, compare);
}

HistoryWindow* ShowHistory(const CommandSite& site, const std::vector<std::string>& paths, const HistoryChoice& choice,
                           const RevisionCompare& compare) {
    RunningCommand running(&site.session->running);
    const wxString caption = wxS("History");
    WorkTree work;
    RevError error;
    std::vector<Revision> revisions;
    int8_t result = OpenWorkTree(paths.front(), &work, &error);
    if (result == REV_OK) result = ListChosenRevisions(work, choice, &revisions, &error);
    if (result == REV_OK && revisions.empty()) {
        ShowProblem(site.owner, caption, wxS("No revision matches."));
        return nullptr;
    }
    std::vector<HistoryRow> rows;
    std::vector<CountedItem> failed;
    if (result == REV_OK) {
        BlobCounts counts;
        // Functions are read only for a chart of them: they cost more than the counts.
        counts.functions = IsFunctionMeasure(choice.measure);
        counts.generated = site.session->walkRules.generated;
        // The History window's progress: the revision and the files counted.
        struct Listener : HistoryListener {
            Listener(wxWindow* owner, int delayMs, size_t revisions, std::vector<CountedItem>* failed)
                : progress(owner, wxS("History Progress"), delayMs), revisions(revisions), failed(failed) {}
            // `revision` counts from 0: the first of 12 is shown as "Revision 1 of 12". The
            // progress window's answer is handed back to the counting.
            bool Show(size_t revision, size_t taken, const CountedItem*) override {
                return progress.Show(
                    wxString::Format(wxS("Revision %zu of %zu: %zu files counted"), revision + 1, revisions, taken));
            }
            // Only collected here; ReportUnreadFiles tells them together after the counting.
            void Failed(const CountedItem& item) override { failed->push_back(item); }
            DelayedProgress progress;          // the window, after a moment
            size_t revisions;                  // the revisions counted in all
            std::vector<CountedItem>* failed;  // what could not be counted
        } listener(site.owner, site.progressDelayMs, revisions.size(), &failed);
        HistoryRequest request;
        // The request points at `work`, `counts` and the session's rules, which must stay alive
        // until CountHistory returns.
        request.work = &work;
        request.revisions = revisions;
        request.paths = paths;
        request.masks = site.session->walkMasks;
        request.rules = &site.session->walkRules;
        request.blobs = &counts;
        result = CountHistory(request, &listener, &rows, &error);
    }
    // Stop keeps the revisions counted so far, the oldest ones: they are
    // charted, and the window says where the counting stopped.
    const bool stopped = result == REV_STOPPED;
    // Stopped before a row was counted: null, with no message.
    if (stopped && rows.empty()) return nullptr;
    if (result != REV_OK && !stopped) {
        ShowProblem(site.owner, caption, PathToDisplay(RevErrorText(error).c_str()));
        return nullptr;
    }
    ReportUnreadFiles(site.owner, caption, failed);
    // Taken before the rows are moved away below. With 3 paths, 12 rows are 4 revisions.
    const size_t counted = rows.size() / paths.size();
    auto* window = new HistoryWindow(site.owner, std::move(rows), paths.size(), choice.measure, FoldersName(paths),
                                     IsFunctionMeasure(choice.measure));
    if (stopped) {
        // Replaces the double-click hint the window's constructor put there.
        window->SetStatusText(wxString::Format(wxS("Stopped after %zu of %zu revisions"), counted, revisions.size()));
    }
    // The window outlives this call, so its handlers hold copies of `site`, `paths` and `compare`,
    // not references.
    window->SetPictureChooser(
        [site, window]() { return site.chooseExport(window, wxS("Save picture"), EXPORT_PICTURE); });
    window->SetReportChooser([site, window]() { return site.chooseExport(window, wxS("Export report"), EXPORT_REPORT); });
    window->SetCompareHandler([compare, paths](const HistoryRow& row) { compare(paths, row); });
    window->ShowFitted(window->GetSize());
    return window;
}
