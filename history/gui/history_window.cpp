/*
 * Shows a history chart with a choice of its measure and a button that saves it as a picture. The
 * rows move into the canvas, and its handlers pass back row indexes, which are looked up there for
 * the status line or the comparison. A new choice goes to the canvas as a measure from
 * kHistoryMeasures.
 */
#include "history/gui/history_window.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "gui_common/picture_file.h"
#include "gui_common/window_keys.h"
#include "history/history_chart_svg.h"
#include "model/tree_sort.h"

// An item's position in the choice is its index here, so the order and the count of 6 must agree
// with OnMeasure.
const uint8_t kHistoryMeasures[6] = {KEY_LOC, KEY_LLOC, KEY_COMML, KEY_SIZE, HISTORY_FILES, KEY_RATIO};

HistoryWindow::HistoryWindow(wxWindow* parent, std::vector<HistoryRow> rows, size_t paths, uint8_t measure)
    : FittedFrame(parent, wxID_ANY, wxS("History"), wxDefaultPosition, wxSize(1000, 640)) {
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    m_measure = new wxChoice(this, wxID_ANY);
    for (uint8_t m : kHistoryMeasures) {
        m_measure->Append(wxString::FromUTF8(ChartMeasureName(m)));
        if (m == measure) m_measure->SetSelection(static_cast<int>(m_measure->GetCount() - 1));
    }
    // A measure outside the table selects the first, LOC. The canvas below needs a valid position,
    // as -1 would index before the table.
    if (m_measure->GetSelection() == wxNOT_FOUND) m_measure->SetSelection(0);
    auto* save = new wxButton(this, wxID_ANY, wxS("Save picture..."));
    bar->Add(new wxStaticText(this, wxID_ANY, wxS("Measure")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    bar->Add(m_measure, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bar->AddStretchSpacer();
    bar->Add(save, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_canvas = new HistoryCanvas(this, std::move(rows), paths, kHistoryMeasures[m_measure->GetSelection()]);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(bar, 0, wxEXPAND | wxTOP | wxBOTTOM, 4);
    column->Add(m_canvas, 1, wxEXPAND);
    SetSizer(column);
    CreateStatusBar(1);
    SetMinClientSize(column->GetMinSize() + wxSize(0, GetStatusBar()->GetSize().y));
    SetStatusText(wxS("Double-click a point to compare its revision with the project"));

    m_measure->Bind(wxEVT_CHOICE, &HistoryWindow::OnMeasure, this);
    save->Bind(wxEVT_BUTTON, &HistoryWindow::OnSave, this);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (!HandleWindowKey(this, event)) event.Skip();
    });
    m_canvas->SetHoverHandler([this](size_t row) {
        // SIZE_MAX means no point is under the mouse; the last text then stays.
        if (row == SIZE_MAX) return;
        wxString text = wxString::FromUTF8(ChartPointText(m_canvas->Rows()[row]));
        // The point's text has several lines and the status bar has one.
        text.Replace(wxS("\n"), wxS("   "));
        SetStatusText(text);
    });
    m_canvas->SetOpenHandler([this](size_t row) {
        if (m_compare) m_compare(m_canvas->Rows()[row]);
    });
}

void HistoryWindow::OnMeasure(wxCommandEvent&) {
    const int at = m_measure->GetSelection();
    // The lower bound keeps out -1, the value for no selection.
    if (at >= 0 && at < 6) m_canvas->SetMeasure(kHistoryMeasures[at]);
}

void HistoryWindow::OnSave(wxCommandEvent&) {
    if (!m_choosePicture) return;
    const wxString path = m_choosePicture();
    if (!path.empty()) SavePicture(path);
}

bool HistoryWindow::SavePicture(const wxString& path) {
    const wxSize size = m_canvas->GetClientSize();
    // The SVG is written from the canvas's present layout, while the bitmap is drawn for the
    // client size taken above.
    return SavePictureFile(
        this, path, [&](FILE* out) { return WriteHistoryChartSvg(m_canvas->Layout(), m_canvas->Rows(), out); },
        [&]() { return m_canvas->Picture(size); });
}
