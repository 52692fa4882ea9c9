// The dialog of Project > History...: which revisions (the last commits of
// the current branch, the tags that match a pattern, or a range) and the
// measure to draw. Tests answer it through a hook in place of the user.
#ifndef QUORVEL_GUI_HISTORY_HISTORY_DIALOG_H
#define QUORVEL_GUI_HISTORY_HISTORY_DIALOG_H

#include <functional>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "history/history_choice.h"

class HistoryDialog : public wxDialog {
public:
    // Titled "History of NAME".
    HistoryDialog(wxWindow* parent, const HistoryChoice& start, const wxString& name);

    // What the controls say now.
    HistoryChoice Choice() const;

    wxRadioButton* LastCommits() const { return m_last; }
    wxRadioButton* Tags() const { return m_tags; }
    wxRadioButton* Range() const { return m_range; }
    wxSpinCtrl* Count() const { return m_count; }
    wxTextCtrl* Pattern() const { return m_pattern; }
    wxTextCtrl* RangeText() const { return m_rangeText; }
    wxChoice* MeasureChoice() const { return m_measure; }

private:
    wxRadioButton* m_last;      // the last N commits
    wxRadioButton* m_tags;      // the tags matching a pattern
    wxRadioButton* m_range;     // a range or list
    wxSpinCtrl* m_count;        // N
    wxTextCtrl* m_pattern;      // the tags' pattern
    wxTextCtrl* m_rangeText;    // "A..B", "A..", "R1,R2"
    wxChoice* m_measure;        // what the chart shows
};

// Shows the dialog for what is named `name`; true with `choice` (which also
// gives the start) when the user pressed OK.
bool AskHistoryChoice(wxWindow* parent, HistoryChoice* choice, const wxString& name);

// While set, AskHistoryChoice does not show the dialog: the hook gets it
// and answers in the user's place (true for OK).
void SetHistoryDialogHook(std::function<bool(HistoryDialog* dialog)> hook);

#endif
