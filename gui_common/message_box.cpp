/*
 * Puts up a modal error box and returns once it is closed.
 */
#include "gui_common/message_box.h"

#include <wx/msgdlg.h>

void ShowProblem(wxWindow* parent, const wxString& caption, const wxString& message) {
    wxMessageDialog dialog(parent, message, caption, wxOK | wxICON_ERROR);
    dialog.ShowModal();
}
