// The window of a comparison of functions, titled "Compare functions:
// NAME": every function of either side with its status and changes, the
// filter field, "Changed only", "Save as CSV..." (quorvel-cli's CSV of
// --functions --compare for the rows shown) and a status bar "N functions:
// A added, R removed, C changed, S same". Enter or a double-click opens a
// function's file; Ctrl+C copies; Escape and Ctrl+W close it.
#ifndef QUORVEL_GUI_COMPARE_FUNCTION_COMPARE_WINDOW_H
#define QUORVEL_GUI_COMPARE_FUNCTION_COMPARE_WINDOW_H

#include <string>
#include <vector>

#include <wx/checkbox.h>

#include "compare/function_compare_rows.h"
#include "gui/common/list_window.h"

class FunctionCompareWindow : public ListWindow {
public:
    // `sides` hold the functions the rows point into (kept while the window
    // lives); the files show relative to the sides' bases.
    FunctionCompareWindow(wxWindow* parent, const wxString& oldName, FunctionComparison comparison,
                          std::vector<FunctionFiles> sides, const std::string& newBase, const std::string& oldBase);

    wxCheckBox* ChangedOnly() const { return m_changedOnly; }
    void OpenRow(long item) override;

private:
    void ApplyFilter() override;
    bool WriteCsv(FILE* out) const override;

    std::vector<FunctionFiles> m_sides;  // what the rows point into
    FunctionCompareRowSource* m_rows;    // the list's rows
    wxCheckBox* m_changedOnly;           // "Changed only"
};

#endif
