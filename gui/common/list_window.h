// A window of one list beside the main window (a comparison, functions):
// a bar of controls with a filter field above the list, a status bar,
// "Save as CSV..." for the rows shown, Enter or a double click opens a
// row's file, and the keys every list window shares (window_keys.h).
#ifndef QUORVEL_GUI_COMMON_LIST_WINDOW_H
#define QUORVEL_GUI_COMMON_LIST_WINDOW_H

#include <cstdio>
#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "gui/common/fitted_frame.h"
#include "gui/common/report_list.h"

class ListWindow : public FittedFrame {
public:
    // Wide enough for every column (within the screen, ShowFitted sees to
    // that).
    wxSize WantedSize() const;

    // Asks for the file "Save as CSV..." writes; empty when cancelled.
    void SetCsvChooser(std::function<wxString()> chooser) { m_chooseCsv = std::move(chooser); }
    // Writes the rows shown as CSV to `path`. False, after a message, when
    // it failed.
    bool SaveCsv(const wxString& path);
    // Puts the selected rows on the clipboard as text.
    void CopySelected();

    ReportList* List() const { return m_list; }
    wxTextCtrl* FilterField() const { return m_filter; }

protected:
    // The filter field is made here, `filterWidth` wide with `hint`; the
    // window puts it into its bar.
    ListWindow(wxWindow* parent, const wxString& title, const wxSize& size, const wxString& hint, int filterWidth);

    // A "Save as CSV..." button for the bar.
    wxButton* MakeSaveButton();
    // Lays out `bar` above `list` and a status bar of `fields` fields.
    void PlaceList(wxBoxSizer* bar, ReportList* list, int fields);
    // The same for a window of several lists in `body` (pages of a
    // notebook): the filter, the keys and Save as CSV work on `first`
    // until ShowList names another.
    void PlaceLists(wxBoxSizer* bar, wxWindow* body, const std::vector<ReportList*>& lists, int fields);
    void ShowList(ReportList* list) { m_list = list; }

    // Writes the rows shown as CSV. False when writing failed.
    virtual bool WriteCsv(FILE* out) const = 0;
    // Shows the rows the filter field and the window's own controls let through.
    virtual void ApplyFilter() = 0;
    // Opens the file of a row, or says it cannot.
    virtual void OpenRow(long item) = 0;

    wxTextCtrl* m_filter;     // the filter field
    ReportList* m_list = nullptr;  // the list, a child window

private:
    void OnKey(wxKeyEvent& event);

    std::function<wxString()> m_chooseCsv;  // may be empty
};

#endif
