/*
 * Forwards a count's progress to a DelayedProgress window and returns that window's answer to the
 * caller; failed items go to a callback.
 */
#include "gui/common/window_count_listener.h"

WindowCountListener::WindowCountListener(wxWindow* owner, const wxString& title, int delayMs,
                                         std::function<wxString(size_t taken, size_t total)> message, bool fraction,
                                         std::function<void(const CountedItem& item)> failed)
    : m_progress(owner, title, delayMs), m_message(std::move(message)), m_fraction(fraction),
      m_failed(std::move(failed)) {}

bool WindowCountListener::Show(size_t taken, size_t total, const CountedItem*) {
    const wxString message = m_message(taken, total);
    return m_fraction ? m_progress.Show(message, taken, total) : m_progress.Show(message);
}

void WindowCountListener::Failed(const CountedItem& item) {
    // Calling an empty std::function throws, so the optional callback is tested first.
    if (m_failed) m_failed(item);
}
