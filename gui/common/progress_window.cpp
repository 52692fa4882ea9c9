#include "gui/common/progress_window.h"

#include <algorithm>

#include <wx/button.h>

namespace {

std::function<void(wxProgressDialog*)> g_hook;

}  // namespace

wxProgressDialog* MakeProgressWindow(const wxString& title, const wxString& message, wxWindow* parent,
                                     bool canStop) {
    auto* window = new wxProgressDialog(title, message, 1000, parent,
                                        wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME |
                                            (canStop ? wxPD_CAN_ABORT : 0));
    // The button ends the work, keeping what is done: it stops, it does
    // not cancel.
    if (wxWindow* button = window->FindWindow(wxID_CANCEL)) button->SetLabel(wxS("Stop"));
    wxRect r = window->GetRect();
    window->SetSize(r.x, r.y, r.width + 200, r.height);
    window->Show();
    return window;
}

bool ShowProgress(wxProgressDialog* window, const wxString& message, size_t done, size_t total) {
    // The range is the dialog's 1000 steps; a total of 0 is not known.
    bool going = total == 0 ? window->Pulse(message)
                            : window->Update(static_cast<int>(std::min(done, total) * 1000 / total), message);
    if (g_hook) g_hook(window);
    return going && !window->WasCancelled();
}

void SetProgressHook(std::function<void(wxProgressDialog* window)> hook) { g_hook = std::move(hook); }
