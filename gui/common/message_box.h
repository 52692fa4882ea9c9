// The program's message boxes, all through wxMessageDialog so that tests
// can answer them with wxTEST_DIALOG.
#ifndef QUORVEL_GUI_COMMON_MESSAGE_BOX_H
#define QUORVEL_GUI_COMMON_MESSAGE_BOX_H

#include <wx/string.h>
#include <wx/window.h>

// Shows `message` with an OK button.
void ShowProblem(wxWindow* parent, const wxString& caption, const wxString& message);

// Shows `message`, which reports no fault, with an OK button.
void ShowNote(wxWindow* parent, const wxString& caption, const wxString& message);

// Asks whether the existing file `name` may be replaced: "NAME already
// exists. Replace it?", with Replace (wxID_YES) and Cancel (wxID_NO), Cancel
// the default. True for Replace.
bool AskReplace(wxWindow* parent, const wxString& caption, const wxString& name);

#endif
