// The window of a comparison of functions, titled "Compare functions:
// NAME": every function of either side with its status and changes, the
// filter field, "Changed only", "Save as CSV..." (quorvel-cli's CSV of
// --functions --compare for the rows shown) and a status bar "N functions:
// A added, R removed, C changed, S same". Enter or a double-click opens a
// function's file; Ctrl+C copies; Escape and Ctrl+W close it.
#ifndef QUORVEL_GUI_FUNCTIONS_FUNCTION_COMPARE_WINDOW_H
#define QUORVEL_GUI_FUNCTIONS_FUNCTION_COMPARE_WINDOW_H

#include <functional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "compare/function_compare_rows.h"
#include "gui/common/fitted_frame.h"
#include "gui/common/report_list.h"

class FunctionCompareWindow : public FittedFrame {
public:
    // `sides` hold the functions the rows point into (kept while the window
    // lives); the files show relative to the sides' bases.
    FunctionCompareWindow(wxWindow* parent, const wxString& oldName, FunctionComparison comparison,
                          std::vector<FunctionFiles> sides, const std::string& newBase, const std::string& oldBase);

    void SetCsvChooser(std::function<wxString()> chooser) { m_chooseCsv = std::move(chooser); }
    // Writes the rows shown as CSV to `path`; false, after a message, when it failed.
    bool SaveCsv(const wxString& path);

    ReportList* List() const { return m_list; }
    wxTextCtrl* FilterField() const { return m_filter; }
    wxCheckBox* ChangedOnly() const { return m_changedOnly; }

private:
    void ApplyFilter();
    void OnKey(wxKeyEvent& event);

    std::vector<FunctionFiles> m_sides;  // what the rows point into
    ReportList* m_list;                  // child window
    FunctionCompareRowSource* m_rows;    // its rows
    wxTextCtrl* m_filter;                // the filter field
    wxCheckBox* m_changedOnly;           // "Changed only"
    std::function<wxString()> m_chooseCsv;  // may be empty
};

#endif
