// The progress window of a command that is usually quick: it opens only
// once the command has taken longer than a moment, so a short Update,
// Open or History shows nothing, and it closes when the command ends.
#ifndef QUORVEL_GUI_COMMON_DELAYED_PROGRESS_H
#define QUORVEL_GUI_COMMON_DELAYED_PROGRESS_H

#include <chrono>
#include <cstddef>

#include <wx/progdlg.h>

class DelayedProgress {
public:
    // The window, titled `title` and owned by `parent`, opens at the first
    // Show after `delayMs` from now, with a Stop button unless `canStop`
    // is false.
    DelayedProgress(wxWindow* parent, const wxString& title, int delayMs, bool canStop = true);
    ~DelayedProgress();
    DelayedProgress(const DelayedProgress&) = delete;
    DelayedProgress& operator=(const DelayedProgress&) = delete;

    // Shows `message` (and the fraction `done` of `total`, when one is
    // given) once the window is open. False once the user pressed Stop or
    // closed the window.
    bool Show(const wxString& message, size_t done = 0, size_t total = 0);

    // Whether the window has opened.
    bool IsOpen() const { return m_window != nullptr; }

private:
    wxWindow* m_parent;                             // the window's owner
    wxString m_title;                               // its title
    bool m_canStop;                                 // whether it has a Stop button
    std::chrono::milliseconds m_delay;              // how long the command runs before it opens
    std::chrono::steady_clock::time_point m_start;  // when the command began
    wxProgressDialog* m_window = nullptr;           // null until it opens
};

#endif
