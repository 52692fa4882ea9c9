// The dialog of Project > Hotspots...: the commits read, from a day on (a
// year back at first) or a range. Tests answer it through a hook in place
// of the user.
#ifndef QUORVEL_GUI_HOTSPOTS_HOTSPOTS_DIALOG_H
#define QUORVEL_GUI_HOTSPOTS_HOTSPOTS_DIALOG_H

#include <functional>

#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "hotspots/hotspot_choice.h"

class HotspotsDialog : public wxDialog {
public:
    // Titled "Hotspots of NAME"; a choice without a day starts a year
    // before `now`.
    HotspotsDialog(wxWindow* parent, const HotspotChoice& start, const wxString& name, int64_t now);

    // What the controls say now.
    HotspotChoice Choice() const;

    wxRadioButton* Since() const { return m_since; }
    wxRadioButton* Range() const { return m_range; }
    wxTextCtrl* Day() const { return m_day; }
    wxTextCtrl* RangeText() const { return m_rangeText; }

private:
    wxRadioButton* m_since;    // the commits from a day on
    wxRadioButton* m_range;    // a range
    wxTextCtrl* m_day;         // "2025-01-31"
    wxTextCtrl* m_rangeText;   // "A..B", "A.."
};

// Shows the dialog for what is named `name`; true with `choice` (which also
// gives the start) when the user pressed OK.
bool AskHotspotChoice(wxWindow* parent, HotspotChoice* choice, const wxString& name);

// While set, AskHotspotChoice does not show the dialog: the hook gets it
// and answers in the user's place (true for OK).
void SetHotspotsDialogHook(std::function<bool(HotspotsDialog* dialog)> hook);

#endif
