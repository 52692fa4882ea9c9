// The drawing of a history chart in the desktop program: the core's layout
// painted into a window. Hovering a point tells its values; double-clicking
// one tells its row.
#ifndef QUORVEL_GUI_HISTORY_HISTORY_CANVAS_H
#define QUORVEL_GUI_HISTORY_HISTORY_CANVAS_H

#include <functional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/window.h>

#include "history/history_chart.h"

// Draws `layout` on `dc` (white background), as the SVG draws it.
void DrawHistoryChart(wxDC& dc, const ChartLayout& layout);

class HistoryCanvas : public wxWindow {
public:
    // `rows` holds `paths` rows per revision; the canvas keeps a copy.
    HistoryCanvas(wxWindow* parent, std::vector<HistoryRow> rows, size_t paths, Measure measure);

    void SetMeasure(Measure measure);
    Measure ShownMeasure() const { return m_measure; }
    // Whether the value axis starts at 0 (else at a round value below the
    // lowest point, as the canvas starts).
    void SetFromZero(bool fromZero);
    const ChartStyle& Style() const { return m_style; }
    const std::vector<HistoryRow>& Rows() const { return m_rows; }
    size_t Paths() const { return m_paths; }
    // The layout as drawn now, for the window's size.
    const ChartLayout& Layout() const { return m_layout; }
    // The chart at a size of its own, as a picture.
    wxBitmap Picture(const wxSize& size) const;

    // The row of the point under `point`, or SIZE_MAX.
    size_t RowAt(const wxPoint& point) const;
    // Told the row under the mouse (SIZE_MAX when none).
    void SetHoverHandler(std::function<void(size_t row)> handler) { m_hovered = std::move(handler); }
    // Told the row of a point double-clicked.
    void SetOpenHandler(std::function<void(size_t row)> handler) { m_opened = std::move(handler); }
    // What hovering `point` shows, as the mouse would.
    void Hover(const wxPoint& point);
    void Open(const wxPoint& point);

private:
    void Relayout();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);

    std::vector<HistoryRow> m_rows;  // revision by revision, m_paths each
    size_t m_paths;                  // PATHs per revision
    Measure m_measure;               // what the lines show
    ChartStyle m_style;              // the axis's start and the text's size
    ChartLayout m_layout;            // for the current size
    size_t m_hoveredRow = SIZE_MAX;  // the point under the mouse
    std::function<void(size_t)> m_hovered;  // may be empty
    std::function<void(size_t)> m_opened;   // may be empty
};

#endif
