/*
 * Times the command from construction and makes the window at the first Show past the delay; the
 * destructor takes it down, so the object has to live as long as the command.
 */
#include "gui/common/delayed_progress.h"

#include "gui/common/progress_window.h"

DelayedProgress::DelayedProgress(wxWindow* parent, const wxString& title, int delayMs, bool canStop)
    : m_parent(parent), m_title(title), m_canStop(canStop), m_delay(delayMs), m_start(std::chrono::steady_clock::now()) {}

DelayedProgress::~DelayedProgress() {
    if (m_window != nullptr) m_window->Destroy();
}

bool DelayedProgress::Show(const wxString& message, size_t done, size_t total) {
    // True here means carry on: with no window open, nobody can have pressed Stop.
    if (m_window == nullptr && std::chrono::steady_clock::now() - m_start < m_delay) return true;
    if (m_window == nullptr) m_window = MakeProgressWindow(m_title, message, m_parent, m_canStop);
    return ShowProgress(m_window, message, done, total);
}
