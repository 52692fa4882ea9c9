#include "gui/functions/function_commands.h"

#include "counting/run_count.h"
#include "gui/common/message_box.h"
#include "gui/common/running_command.h"
#include "gui/common/unread_files.h"
#include "gui/common/window_count_listener.h"
#include "model/row_filter.h"

// The files are read for their functions, unless they were since the rows
// last changed; the project's counts stay as they are. Stop shows nothing: a list of some files' functions would
// pass for all of them.
FunctionsWindow* ShowFunctions(const CommandSite& site, const std::vector<std::string>& paths,
                               const wxString& projectName) {
    RunningCommand running(&site.session->running);
    const wxString caption = wxS("Functions");
    if (paths.empty()) {
        ShowProblem(site.owner, caption, wxS("The project holds no file."));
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
    // Functions read since the rows last changed open at once.
    if (site.session->functionsRead) {
        read = site.session->functions;
    } else {
        WindowCountListener progress(
            site.owner, wxS("Functions Progress"), site.progressDelayMs,
            [](size_t taken, size_t total) { return wxString::Format(wxS("%zu of %zu files read"), taken, total); },
            false, [&failed](const CountedItem& item) { failed.push_back(item); });
        result = RunCount(request, site.session->tree, &read, &progress, &outcome);
    }
    if (result != REV_OK) return nullptr;
    // The files with functions, in the order they were listed.
    std::vector<ListedFile> files;
    for (const std::string& path : paths) {
        auto found = read.find(path);
        if (found != read.end()) files.push_back(ListedFile{path, found->second});
    }
    ReportUnreadFiles(site.owner, caption, failed);
    auto* window =
        new FunctionsWindow(site.owner, projectName, std::move(files), FilterBaseLength(site.session->tree));
    window->SetCsvChooser([site, window]() { return site.chooseExport(window, wxS("Save as CSV"), EXPORT_CSV); });
    window->ShowFitted(window->WantedSize());
    return window;
}
