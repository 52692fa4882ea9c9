// The progress window of a long command (an Add, an Update): elapsed time,
// a message, and a Stop button; closing the window is the same as Stop.
// Tests reach each window through a hook, so they can press Stop.
#ifndef QUORVEL_GUI_COMMON_PROGRESS_WINDOW_H
#define QUORVEL_GUI_COMMON_PROGRESS_WINDOW_H

#include <cstddef>
#include <functional>

#include <wx/progdlg.h>

// A new progress window, application-modal, owned by `parent`, with a Stop
// button unless `canStop` is false. Destroy it with Destroy().
wxProgressDialog* MakeProgressWindow(const wxString& title, const wxString& message, wxWindow* parent,
                                     bool canStop = true);

// Shows `message` and lets the window handle its events (a repaint, a press
// of Stop). With a `total`, the bar shows the fraction `done` of it; without,
// it moves to and fro. False once the user pressed Stop or closed the window.
bool ShowProgress(wxProgressDialog* window, const wxString& message, size_t done = 0, size_t total = 0);

// Called with the window each time ShowProgress updated it, until set back
// to empty.
void SetProgressHook(std::function<void(wxProgressDialog* window)> hook);

#endif
