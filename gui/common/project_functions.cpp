#include "gui/common/project_functions.h"

#include "counting/run_count.h"
#include "gui/common/window_count_listener.h"

bool ReadProjectFunctions(const CommandSite& site, wxWindow* owner, const wxString& title, FunctionFiles* functions) {
    // Read once while the rows stay as they are: the Functions window, the
    // function columns, the map and the report page take them from there.
    if (site.session->functionsRead) {
        *functions = site.session->functions;
        return true;
    }
    CountRequest request;
    request.reads = READ_PROJECT;
    request.keeps = KEEP_FUNCTIONS_ONLY;
    request.functions = true;
    CountOutcome outcome;
    WindowCountListener progress(
        owner, title, site.progressDelayMs,
        [](size_t taken, size_t total) { return wxString::Format(wxS("%zu of %zu files read"), taken, total); }, false,
        nullptr);
    if (RunCount(request, site.session->tree, functions, &progress, &outcome) != REV_OK) return false;
    site.session->functions = *functions;
    site.session->functionsRead = true;
    return true;
}
