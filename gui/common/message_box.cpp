/*
 * Puts one question or message to the user in a modal dialog and returns once it has been
 * answered.
 */
#include "gui/common/message_box.h"

#include <wx/msgdlg.h>

void ShowProblem(wxWindow* parent, const wxString& caption, const wxString& message) {
    wxMessageDialog dialog(parent, message, caption, wxOK | wxICON_ERROR);
    dialog.ShowModal();
}

void ShowNote(wxWindow* parent, const wxString& caption, const wxString& message) {
    wxMessageDialog dialog(parent, message, caption, wxOK | wxICON_INFORMATION);
    dialog.ShowModal();
}

bool AskReplace(wxWindow* parent, const wxString& caption, const wxString& name) {
    wxMessageDialog dialog(parent, name + wxS(" already exists. Replace it?"), caption,
                           wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    dialog.SetYesNoLabels(wxS("Replace"), wxS("Cancel"));
    // A result other than wxID_YES counts as a refusal, so a replacement needs the Replace button
    // itself.
    return dialog.ShowModal() == wxID_YES;
}
