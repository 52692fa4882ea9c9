// The window of a comparison in the desktop program, titled "Compare:
// NAME.qvp": the two bases, the list of rows, a filter field, "Files only",
// "Changed only", "Save as CSV...", which writes quorvel-cli's CSV of
// the rows shown, and "Export report...", a page of the rows that changed. A double-click opens a file row's file; Ctrl+C copies the
// selected rows; Escape empties a filter field that holds text and
// otherwise closes the window, as Ctrl+W does. It holds the
// comparison made when it opened, so it stays valid whatever becomes of
// the project afterwards, and can be closed at any time.
#ifndef QUORVEL_GUI_COMPARE_COMPARE_WINDOW_H
#define QUORVEL_GUI_COMPARE_COMPARE_WINDOW_H

#include <functional>

#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>

#include "compare/compare_rows.h"
#include "compare/project_compare.h"
#include "gui/common/list_window.h"

class CompareWindow : public ListWindow {
public:
    // `oldName` is the file name of the old side, for the title. The
    // window is not shown: ShowFitted(WantedSize()) opens it.
    CompareWindow(wxWindow* parent, const wxString& oldName, Comparison comparison);

    // Asks for the file "Export report..." writes; empty when cancelled.
    void SetReportChooser(std::function<wxString()> chooser) { m_chooseReport = std::move(chooser); }
    // Writes the report page of the comparison (its rows that changed) to
    // `path`. False, after a message, when it failed.
    bool ExportReport(const wxString& path);
    // Shows the "Functions" button, which opens the comparison of the two
    // sides' functions (of folders or a revision: a project file holds none).
    void SetFunctionsHandler(std::function<void()> handler);
    wxButton* FunctionsButton() const { return m_functions; }

    const CompareRowSource& Rows() const { return *m_rows; }
    wxCheckBox* ChangedOnly() const { return m_changedOnly; }
    wxCheckBox* FilesOnly() const { return m_filesOnly; }
    // The file a row stands for: the new side's, or for a removed row the
    // old side's; "" for a folder.
    std::string FileOfRow(long item) const;
    void OpenRow(long item) override;

private:
    void OnChangedOnly(wxCommandEvent& event);
    void ApplyFilter() override;
    bool WriteCsv(FILE* out) const override;
    // The status bar's second field: how many rows a filter leaves.
    void ShowRowCount();

    CompareRowSource* m_rows;    // the list's rows
    wxCheckBox* m_changedOnly;   // "Changed only"
    wxCheckBox* m_filesOnly;     // "Files only"
    std::string m_oldBase;       // the old side's base, to find a removed file
    std::string m_newBase;       // the new side's base
    std::function<wxString()> m_chooseReport;  // may be empty
    wxString m_oldName;          // the old side's name, as the title gives it
    wxButton* m_functions;                  // "Functions", shown with a handler
    std::function<void()> m_compareFunctions;  // may be empty
};

#endif
