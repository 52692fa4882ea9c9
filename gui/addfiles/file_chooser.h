// Running the file-and-folder chooser: the system's file dialog in plain
// mode (open, save), our own folder-and-file dialog for adding. Tests can
// put a script in place of both.
#ifndef QUORVEL_GUI_ADDFILES_FILE_CHOOSER_H
#define QUORVEL_GUI_ADDFILES_FILE_CHOOSER_H

#include <functional>

#include <wx/window.h>

#include "addfiles/chooser_outcome.h"

// Answers a chooser instead of showing it.
using ChooserScript = std::function<ChooserOutcome(const ChooserRequest& request)>;

// Puts `script` in place of every chooser until it is set back to empty.
void SetChooserScript(ChooserScript script);

// Shows the chooser the request asks for, owned by `owner`, and returns its
// outcome.
ChooserOutcome RunChooser(wxWindow* owner, const ChooserRequest& request);

#endif
