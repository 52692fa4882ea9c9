// The "History" window of the desktop program: the chart of folders over
// revisions with its measure, the point under the mouse in the status bar
// and in a tooltip, "Save picture..." for a PNG or the SVG of quorvel-cli,
// "Export report..." for a page of the chart and its rows, and a
// double-click on a point to compare that revision with the project.
// Escape and Ctrl+W close it. Not shown until ShowFitted.
#ifndef QUORVEL_GUI_HISTORY_HISTORY_WINDOW_H
#define QUORVEL_GUI_HISTORY_HISTORY_WINDOW_H

#include <functional>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>

#include "gui/common/fitted_frame.h"
#include "gui/history/history_canvas.h"

class HistoryWindow : public FittedFrame {
public:
    // `rows` hold `paths` rows per revision, drawn by `measure`; the title
    // names what is charted, "History - NAME". With `functions` the rows
    // hold their functions' totals, and the measures of functions are offered.
    HistoryWindow(wxWindow* parent, std::vector<HistoryRow> rows, size_t paths, Measure measure,
                  const wxString& name, bool functions = false);

    // Asks for the file a picture is saved to; empty when cancelled.
    void SetPictureChooser(std::function<wxString()> chooser) { m_choosePicture = std::move(chooser); }
    // Asks for the file "Export report..." writes; empty when cancelled.
    void SetReportChooser(std::function<wxString()> chooser) { m_chooseReport = std::move(chooser); }
    // Writes the report page of the history (the chart as shown, the rows)
    // to `path`. False, after a message, when it failed.
    bool ExportReport(const wxString& path);
    // Told the row of a point double-clicked: its revision is compared with
    // the project.
    void SetCompareHandler(std::function<void(const HistoryRow& row)> handler) { m_compare = std::move(handler); }

    // Writes the chart as shown: the SVG for a name ending in ".svg", a PNG
    // otherwise. False, after a message, when it failed.
    bool SavePicture(const wxString& path);

    HistoryCanvas* Canvas() const { return m_canvas; }
    wxChoice* MeasureChoice() const { return m_measure; }
    wxCheckBox* FromZero() const { return m_fromZero; }

private:
    void OnMeasure(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);

    HistoryCanvas* m_canvas;  // child window
    wxChoice* m_measure;      // LOC, LLOC, CommL, Size, Files, Comment Ratio
    wxCheckBox* m_fromZero;   // the value axis from 0, off at first
    std::function<wxString()> m_choosePicture;                // may be empty
    std::function<wxString()> m_chooseReport;                 // may be empty
    wxString m_name;                                          // what is charted, as the title names it
    bool m_functions;                                         // the rows hold their functions' totals
    std::function<void(const HistoryRow& row)> m_compare;     // may be empty
};

#endif
