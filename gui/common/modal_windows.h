// The modal windows open in the program (choosers, message boxes,
// questions), as the library tells of each, so that a session's end can
// answer them with Cancel before the main window closes: closing it under
// a modal window's own event loop would free what that loop still uses.
#ifndef QUORVEL_GUI_COMMON_MODAL_WINDOWS_H
#define QUORVEL_GUI_COMMON_MODAL_WINDOWS_H

#include <vector>

#include <wx/modalhook.h>

class ModalWindows : public wxModalDialogHook {
public:
    // Whether a modal window is open.
    bool AnyOpen() const { return !m_open.empty(); }

    // Answers the innermost modal window with Cancel: its ShowModal returns
    // wxID_CANCEL and its caller goes on (and may open the next).
    void CancelInnermost();

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::vector<wxDialog*> m_open;  // the modal windows open, innermost last
};

#endif
