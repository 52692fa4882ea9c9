#include "gui/common/project_functions.h"

#include "counting/run_count.h"
#include "gui/common/window_count_listener.h"

bool ReadProjectFunctions(const CommandSite& site, wxWindow* owner, const wxString& title, FunctionFiles* functions) {
    CountRequest request;
    request.reads = READ_PROJECT;
    request.keeps = KEEP_FUNCTIONS_ONLY;
    request.functions = true;
    CountOutcome outcome;
    WindowCountListener progress(
        owner, title, site.progressDelayMs,
        [](size_t taken, size_t total) { return wxString::Format(wxS("%zu of %zu files read"), taken, total); }, false,
        nullptr);
    return RunCount(request, site.session->tree, functions, &progress, &outcome) == REV_OK;
}
