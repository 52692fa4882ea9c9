// A count's progress in the desktop program: a window that opens once the
// count has taken longer than a moment, with Stop, and what did not become
// part of the result handed to whoever tells the user of it afterwards.
#ifndef QUORVEL_GUI_COMMON_WINDOW_COUNT_LISTENER_H
#define QUORVEL_GUI_COMMON_WINDOW_COUNT_LISTENER_H

#include <functional>

#include <wx/string.h>

#include "counting/count_listener.h"
#include "gui/common/delayed_progress.h"

class WindowCountListener : public CountListener {
public:
    // The window is titled `title` and owned by `owner`; it opens after
    // `delayMs`. `message` words each update from the results taken and
    // their total; with `fraction` the window's bar shows taken of total.
    // `failed` (may be empty) receives each item that did not become part
    // of the result.
    WindowCountListener(wxWindow* owner, const wxString& title, int delayMs,
                        std::function<wxString(size_t taken, size_t total)> message, bool fraction,
                        std::function<void(const CountedItem& item)> failed);

    bool Show(size_t taken, size_t total, const CountedItem* last) override;
    void Failed(const CountedItem& item) override;

private:
    DelayedProgress m_progress;                              // the window
    std::function<wxString(size_t, size_t)> m_message;       // the words of an update
    bool m_fraction;                                         // the bar shows taken of total
    std::function<void(const CountedItem& item)> m_failed;   // receives what failed, or empty
};

#endif
