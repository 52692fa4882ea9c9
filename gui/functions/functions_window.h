// The Functions window, titled "Functions - NAME" ("Functions" for a
// project without a name): every function of some files of the project,
// the filter field of the main list (words in the file or the name), "Over
// limit only" with its limit, "Save as CSV..." (quorvel-cli's CSV of the
// rows shown), and a status bar "N functions, M over 15, shown K". Enter
// or a double-click opens a function's file; Ctrl+C copies the selected
// rows; Escape empties a filter field that holds text and otherwise closes
// the window, as Ctrl+W does. It holds the functions it was given, so the
// project may change while it is open.
#ifndef QUORVEL_GUI_FUNCTIONS_FUNCTIONS_WINDOW_H
#define QUORVEL_GUI_FUNCTIONS_FUNCTIONS_WINDOW_H

#include <functional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "gui/common/fitted_frame.h"
#include "gui/common/report_list.h"
#include "report/function_rows.h"

class FunctionsWindow : public FittedFrame {
public:
    // `name` is the project's name for the title ("" for none); the files
    // show without their first `baseLength` bytes. Not shown until
    // ShowFitted(WantedSize()).
    FunctionsWindow(wxWindow* parent, const wxString& name, std::vector<ListedFile> files, size_t baseLength);

    // Wide enough for every column, within the screen.
    wxSize WantedSize() const;

    // Asks for the file "Save as CSV..." writes; empty when cancelled.
    void SetCsvChooser(std::function<wxString()> chooser) { m_chooseCsv = std::move(chooser); }
    // Writes the rows shown as CSV to `path`. False, after a message, when
    // it failed.
    bool SaveCsv(const wxString& path);

    ReportList* List() const { return m_list; }
    const FunctionRowSource& Rows() const { return *m_rows; }
    wxTextCtrl* FilterField() const { return m_filter; }
    wxCheckBox* OverOnly() const { return m_overOnly; }
    wxSpinCtrl* LimitField() const { return m_limit; }
    // Opens the file of a row.
    void OpenRow(long item);
    void CopySelected();

private:
    void ApplyFilter();
    void ShowCounts();
    void OnKey(wxKeyEvent& event);

    ReportList* m_list;         // child window
    FunctionRowSource* m_rows;  // its rows
    wxTextCtrl* m_filter;       // the filter field
    wxCheckBox* m_overOnly;     // "Over limit only"
    wxSpinCtrl* m_limit;        // the limit, 15 at first
    std::function<wxString()> m_chooseCsv;  // may be empty
};

#endif
