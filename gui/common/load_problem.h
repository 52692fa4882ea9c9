// What the desktop program says about a project file that could not be
// read completely, for Open and for Compare with project alike.
#ifndef QUORVEL_GUI_COMMON_LOAD_PROBLEM_H
#define QUORVEL_GUI_COMMON_LOAD_PROBLEM_H

#include <wx/string.h>

#include "projectfile/project_file.h"

// The message about `path` for a load that did not take the whole file:
// the core's sentence of it, then, unless the file could not be opened or is
// no project at all, `then` on a line of its own (what became of it; empty
// for nothing more).
wxString LoadProblemText(const wxString& path, const LoadOutcome& loaded, const wxString& then);

#endif
