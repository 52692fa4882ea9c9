#include "gui/common/modal_windows.h"

#include <algorithm>

#include <wx/dialog.h>

#include <gtk/gtk.h>

int ModalWindows::Enter(wxDialog* dialog) {
    m_open.push_back(dialog);
    return wxID_NONE;  // shown as usual
}

void ModalWindows::Exit(wxDialog* dialog) {
    auto found = std::find(m_open.rbegin(), m_open.rend(), dialog);
    if (found != m_open.rend()) m_open.erase(std::next(found).base());
}

void ModalWindows::CancelInnermost() {
    if (m_open.empty()) return;
    wxDialog* dialog = m_open.back();
    if (dialog->IsModal()) {
        dialog->EndModal(wxID_CANCEL);
        return;
    }
    // GTK's own message dialogs run a loop of their own, which the library
    // does not end: the dialog is answered as its Cancel button would.
    GtkWidget* widget = dialog->GetHandle();
    if (widget != nullptr && GTK_IS_DIALOG(widget)) gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
}
