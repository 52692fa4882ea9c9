// The Functions window, titled "Functions - NAME" ("Functions" for a
// project without a name): every function of some files of the project,
// the filter field of the main list (words in the file or the name), "Over
// limit only" with its limit, "Undocumented only" (the functions without a
// comment right above them), "Save as CSV..." (quorvel-cli's CSV of the
// rows shown), and a status bar "N functions, M over 15, shown K". Enter
// or a double-click opens a function's file; Ctrl+C copies the selected
// rows; Escape empties a filter field that holds text and otherwise closes
// the window, as Ctrl+W does. It holds the functions it was given, so the
// project may change while it is open.
#ifndef QUORVEL_GUI_FUNCTIONS_FUNCTIONS_WINDOW_H
#define QUORVEL_GUI_FUNCTIONS_FUNCTIONS_WINDOW_H

#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/spinctrl.h>

#include "gui/common/list_window.h"
#include "report/function_rows.h"

class FunctionsWindow : public ListWindow {
public:
    // `name` is the project's name for the title ("" for none); the files
    // show without their first `baseLength` bytes. Not shown until
    // ShowFitted(WantedSize()).
    FunctionsWindow(wxWindow* parent, const wxString& name, std::vector<ListedFile> files, size_t baseLength);

    const FunctionRowSource& Rows() const { return *m_rows; }
    wxCheckBox* OverOnly() const { return m_overOnly; }
    wxSpinCtrl* LimitField() const { return m_limit; }
    wxCheckBox* UndocumentedOnly() const { return m_undocumentedOnly; }
    void OpenRow(long item) override;

private:
    void ApplyFilter() override;
    bool WriteCsv(FILE* out) const override;
    void ShowCounts();

    FunctionRowSource* m_rows;  // the list's rows
    wxCheckBox* m_overOnly;     // "Over limit only"
    wxSpinCtrl* m_limit;        // the limit, 15 at first
    wxCheckBox* m_undocumentedOnly;  // "Undocumented only": the functions without a comment above them
};

#endif
