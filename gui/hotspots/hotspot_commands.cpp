/*
 * Turns a Hotspots request into a window: the choice is resolved to a revision and its commits,
 * CountHotspots reads them into a Hotspots object, and a HotspotsWindow shows the result.
 * RunHotspots asks and ShowHotspots does the work. As each step runs only while `result` is
 * REV_OK, a failure in an early one falls through to the single message after the counting.
 */
#include "gui/hotspots/hotspot_commands.h"

#include <ctime>

#include "gui/common/delayed_progress.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "gui/common/running_command.h"
#include "gui/hotspots/hotspots_dialog.h"
#include "hotspots/hotspot_count.h"
#include "model/row_filter.h"

namespace {

// The Hotspots progress: the commits read, of all.
class WindowHotspotListener : public HotspotListener {
public:
    WindowHotspotListener(wxWindow* owner, int delayMs) : m_progress(owner, wxS("Hotspots Progress"), delayMs) {}
    // Passes the two numbers beside the text, and returns the progress window's answer to the
    // counting.
    bool Show(size_t read, size_t total) override {
        return m_progress.Show(wxString::Format(wxS("Commit %zu of %zu read"), read, total), read, total);
    }

private:
    DelayedProgress m_progress;  // the window, after a moment
};

}  // namespace

// The check for no paths is made only here; ShowHotspots takes paths.front() at once.
void RunHotspots(const CommandSite& site, const std::vector<std::string>& paths, const HotspotMapShower& showMap) {
    if (paths.empty()) return;
    HotspotChoice& choice = site.session->hotspotChoice;
    if (AskHotspotChoice(site.owner, &choice, FoldersName(paths))) ShowHotspots(site, paths, choice, showMap);
}

HotspotsWindow* ShowHotspots(const CommandSite& site, const std::vector<std::string>& paths,
                             const HotspotChoice& choice, const HotspotMapShower& showMap) {
    RunningCommand running(&site.session->running);
    const wxString caption = wxS("Hotspots");
    WorkTree work;
    RevError error;
    HotspotRequest request;
    int8_t result = OpenWorkTree(paths.front(), &work, &error);
    if (result == REV_OK) {
        // Fills the request's revision and commits directly; the current time is passed in for
        // choices that depend on the day.
        result = ListChosenHotspotCommits(work, choice, static_cast<int64_t>(time(nullptr)), &request.revision,
                                          &request.commits, &error);
    }
    // Shared, because the window is given the count and stays open after this function returns.
    auto hotspots = std::make_shared<Hotspots>();
    if (result == REV_OK && request.commits.empty()) {
        ShowProblem(site.owner, caption, wxS("No commit lies in the range."));
        return nullptr;
    }
    if (result == REV_OK) {
        request.work = &work;
        request.paths = paths;
        request.masks = site.session->walkMasks;
        request.rules = &site.session->walkRules;
        request.functions = true;
        WindowHotspotListener listener(site.owner, site.progressDelayMs);
        result = CountHotspots(request, &listener, hotspots.get(), &error);
    }
    if (result != REV_OK) {
        ShowProblem(site.owner, caption, PathToDisplay(RevErrorText(error).c_str()));
        return nullptr;
    }
    // A stop is read from the count, not from `result`: with at least one commit read the window
    // opens on that part, with none the answer is null and no message.
    if (hotspots->stopped && hotspots->commits == 0) return nullptr;
    // Without an open tree the base length is 0.
    const size_t base = site.session->tree != nullptr ? FilterBaseLength(site.session->tree) : 0;
    auto* window = new HotspotsWindow(site.owner, FoldersName(paths), hotspots, base);
    // `site` is captured by copy, as the window outlives the caller's reference.
    window->SetCsvChooser([site, window]() { return site.chooseExport(window, wxS("Save as CSV"), EXPORT_CSV); });
    if (showMap) window->SetMapHandler(showMap);
    window->ShowFitted(window->WantedSize());
    return window;
}
