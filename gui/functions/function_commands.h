// Project > Functions: the functions of some files of the project, read
// now on the counting engine, in a window of their own.
#ifndef QUORVEL_GUI_FUNCTIONS_FUNCTION_COMMANDS_H
#define QUORVEL_GUI_FUNCTIONS_FUNCTION_COMMANDS_H

#include <string>
#include <vector>

#include "gui/common/command_site.h"
#include "gui/functions/functions_window.h"

// Reads the functions of `paths` (a progress window and Stop after a
// moment) and opens their window, titled after `projectName`; null, after a
// message, when stopped or when there is no file.
FunctionsWindow* ShowFunctions(const CommandSite& site, const std::vector<std::string>& paths,
                               const wxString& projectName);

#endif
