// The window of a comparison in the desktop program, titled "Compare:
// NAME.qvp": the two bases, the list of rows, "Changed only" and "Save as
// CSV...", which writes quorvel-cli's CSV of the rows shown. It holds the
// comparison made when it opened, so it stays valid whatever becomes of
// the project afterwards, and can be closed at any time.
#ifndef QUORVEL_COMPARE_GUI_COMPARE_WINDOW_H
#define QUORVEL_COMPARE_GUI_COMPARE_WINDOW_H

#include <functional>

#include <wx/checkbox.h>
#include <wx/frame.h>

#include "compare/gui/compare_list_ctrl.h"

class CompareWindow : public wxFrame {
public:
    // `oldName` is the file name of the old side, for the title.
    CompareWindow(wxWindow* parent, const wxString& oldName, Comparison comparison);

    // Asks for the file "Save as CSV..." writes; empty when cancelled.
    void SetCsvChooser(std::function<wxString()> chooser) { m_chooseCsv = std::move(chooser); }
    // Writes the rows shown as CSV to `path`. False, after a message, when
    // it failed.
    bool SaveCsv(const wxString& path);

    CompareListCtrl* List() const { return m_list; }
    wxCheckBox* ChangedOnly() const { return m_changedOnly; }

private:
    void OnChangedOnly(wxCommandEvent& event);
    void OnSaveCsv(wxCommandEvent& event);

    CompareListCtrl* m_list;     // child window
    wxCheckBox* m_changedOnly;   // "Changed only"
    std::function<wxString()> m_chooseCsv;  // may be empty
};

#endif
