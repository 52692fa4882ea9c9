/*
 * Turns key events of the secondary windows into actions. A list window takes its copy key first
 * and passes the rest to the general handler, with a callback that may use up Escape. The bool
 * returned tells the caller whether the key was used.
 */
#include "gui/common/window_keys.h"

#include <wx/app.h>

#include "gui/common/list_copy.h"

namespace {

// Runs a menu command of the main window, once this key's event is over.
void AskMainWindow(wxFrame* window, wxWindowID command) {
    wxWindow* main = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    if (main == nullptr || main == window) return;
    // wxWidgets takes ownership of a queued event and deletes it, so it must come from new.
    wxQueueEvent(main, new wxCommandEvent(wxEVT_MENU, command));
}

}  // namespace

bool HandleWindowKey(wxFrame* window, const wxKeyEvent& event, const std::function<bool()>& escapeFirst) {
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (key == WXK_ESCAPE && modifiers == wxMOD_NONE) {
        if (!escapeFirst || !escapeFirst()) window->Close();
        return true;
    }
    if (modifiers == wxMOD_CONTROL && (key == 'W' || key == 'w')) {
        window->Close();
        return true;
    }
    if (modifiers == wxMOD_CONTROL && (key == 'Q' || key == 'q')) {
        AskMainWindow(window, wxID_EXIT);
        return true;
    }
    if (key == WXK_F1 && modifiers == wxMOD_NONE) {
        AskMainWindow(window, wxID_ABOUT);
        return true;
    }
    return false;
}

bool HandleListWindowKey(wxFrame* window, const wxKeyEvent& event, wxListCtrl* list, wxTextCtrl* filter,
                         const std::function<void()>& refilter) {
    // With the focus in the filter field this falls through to HandleWindowKey, which returns
    // false for Ctrl+C.
    if (event.GetKeyCode() == 'C' && event.GetModifiers() == wxMOD_CONTROL && wxWindow::FindFocus() != filter) {
        CopySelectedRows(*list);
        return true;
    }
    return HandleWindowKey(window, event, [&]() {
        if (filter->GetValue().empty()) return false;
        // ChangeValue sends no text event, unlike SetValue, so refilter is called by hand.
        filter->ChangeValue(wxString());
        refilter();
        list->SetFocus();
        return true;
    });
}
