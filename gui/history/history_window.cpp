/*
 * Wires a row of controls to a HistoryCanvas, which owns the rows and the current layout. The
 * controls change what the canvas draws, and the canvas reports the hovered and opened rows back
 * by index into its Rows(). Saving and exporting read from the canvas too, so they follow the
 * measure on screen. Choosing a file and comparing a revision are left to handlers set after
 * construction; until then those actions do nothing.
 */
#include "gui/history/history_window.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "gui/common/path_text.h"
#include "gui/common/picture_file.h"
#include "gui/common/report_page_file.h"
#include "gui/common/window_keys.h"
#include "gui/history/measure_choice.h"
#include "history/history_chart_svg.h"

// `functions` must say whether the rows were counted with functions: it limits the measures
// offered here and is passed on to the report.
HistoryWindow::HistoryWindow(wxWindow* parent, std::vector<HistoryRow> rows, size_t paths, Measure measure,
                             const wxString& name, bool functions)
    : FittedFrame(parent, wxID_ANY, wxS("History - ") + name, wxDefaultPosition, wxSize(1000, 640)), m_name(name),
      m_functions(functions) {
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    m_measure = MakeMeasureChoice(this, measure, functions);
    m_fromZero = new wxCheckBox(this, wxID_ANY, wxS("From zero"));
    auto* save = new wxButton(this, wxID_ANY, wxS("Save picture..."));
    auto* report = new wxButton(this, wxID_ANY, wxS("Export report..."));
    bar->Add(new wxStaticText(this, wxID_ANY, wxS("Measure")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    bar->Add(m_measure, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bar->Add(m_fromZero, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bar->AddStretchSpacer();
    bar->Add(save, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    bar->Add(report, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // The starting measure is read from the control, not from `measure`: if that one is not
    // offered, the control falls back to its first entry and the canvas must agree. `rows` is
    // moved from here on; read m_canvas->Rows() instead.
    m_canvas = new HistoryCanvas(this, std::move(rows), paths, ChosenMeasure(m_measure));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(bar, 0, wxEXPAND | wxTOP | wxBOTTOM, 4);
    column->Add(m_canvas, 1, wxEXPAND);
    SetSizer(column);
    CreateStatusBar(1);
    // Needs the status bar created above, as its height is added to the sizer's minimum.
    SetMinClientSize(column->GetMinSize() + wxSize(0, GetStatusBar()->GetSize().y));
    SetStatusText(wxS("Double-click a point to compare its revision with the project"));

    m_measure->Bind(wxEVT_CHOICE, &HistoryWindow::OnMeasure, this);
    m_fromZero->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_canvas->SetFromZero(m_fromZero->GetValue()); });
    save->Bind(wxEVT_BUTTON, &HistoryWindow::OnSave, this);
    report->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // A missing chooser gives an empty path, the same as a cancelled one, and nothing is
        // written.
        const wxString path = m_chooseReport ? m_chooseReport() : wxString();
        if (!path.empty()) ExportReport(path);
    });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Keys not handled must be skipped on, or the focused control would never get them.
        if (!HandleWindowKey(this, event)) event.Skip();
    });
    m_canvas->SetHoverHandler([this](size_t row) {
        // Off the points, the status bar keeps the text of the last one hovered.
        if (row == SIZE_MAX) return;
        wxString text = wxString::FromUTF8(ChartPointText(m_canvas->Rows()[row], m_canvas->ShownMeasure()));
        // The point's text has several lines for the tooltip; the status bar has one.
        text.Replace(wxS("\n"), wxS("   "));
        SetStatusText(text);
    });
    m_canvas->SetOpenHandler([this](size_t row) {
        // m_compare is looked up at the double-click, so it may be set or replaced at any time
        // before.
        if (m_compare) m_compare(m_canvas->Rows()[row]);
    });
}

void HistoryWindow::OnMeasure(wxCommandEvent&) {
    m_canvas->SetMeasure(ChosenMeasure(m_measure));
}

void HistoryWindow::OnSave(wxCommandEvent&) {
    if (!m_choosePicture) return;
    const wxString path = m_choosePicture();
    if (!path.empty()) SavePicture(path);
}

// Hands over two writers, one for the SVG from the current layout and one for a bitmap at the
// canvas's present size, so either has the proportions on screen.
bool HistoryWindow::SavePicture(const wxString& path) {
    const wxSize size = m_canvas->GetClientSize();
    return SavePictureFile(
        this, path, [&](FILE* out) { return WriteHistoryChartSvg(m_canvas->Layout(), m_canvas->Rows(), out); },
        [&]() { return m_canvas->Picture(size); });
}

bool HistoryWindow::ExportReport(const wxString& path) {
    HtmlReportInput page;
    page.countedAt = PageTimeNow();
    // A pointer to the canvas's own rows, not a copy; the canvas must live until the page is
    // saved.
    page.history = &m_canvas->Rows();
    page.historyPaths = m_canvas->Paths();
    page.historyFunctions = m_functions;
    page.chartMeasure = m_canvas->ShownMeasure();
    page.historyRange = TextToPath(m_name);
    return SaveReportPage(this, path, page);
}
