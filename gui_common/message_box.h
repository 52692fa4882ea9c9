// The program's message boxes, all through wxMessageDialog so that tests
// can answer them with wxTEST_DIALOG.
#ifndef QUORVEL_GUI_COMMON_MESSAGE_BOX_H
#define QUORVEL_GUI_COMMON_MESSAGE_BOX_H

#include <wx/string.h>
#include <wx/window.h>

// Shows `message` with an OK button.
void ShowProblem(wxWindow* parent, const wxString& caption, const wxString& message);

#endif
