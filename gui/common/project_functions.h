// Reading the functions of every file of the project, for the commands
// that need them beside the counts (the map's colours, the function
// columns, the report page, comparisons of functions).
#ifndef QUORVEL_GUI_COMMON_PROJECT_FUNCTIONS_H
#define QUORVEL_GUI_COMMON_PROJECT_FUNCTIONS_H

#include <wx/string.h>
#include <wx/window.h>

#include "functions/function_record.h"
#include "gui/common/command_site.h"

// Reads them into `functions` with a progress window titled `title` over
// `owner` after a moment, and Stop; the project's counts stay as they are.
// False when the user stopped it.
bool ReadProjectFunctions(const CommandSite& site, wxWindow* owner, const wxString& title, FunctionFiles* functions);

#endif
