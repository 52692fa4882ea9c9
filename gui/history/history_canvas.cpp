/*
 * Draws a chart of measures over revisions and answers the mouse over its points. Relayout turns
 * the rows, the measure and the window's size into m_layout, which both OnPaint and RowAt read, so
 * the points hit are the points drawn. Whatever changes one of those inputs must therefore call
 * Relayout before Refresh. DrawHistoryChart depends only on the layout it is given, which lets
 * Picture render any size without touching the window's own.
 */
#include "gui/history/history_canvas.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

namespace {

// How near the mouse must come to a point to take it, in pixels.
const double kReach = 8;

wxColour Colour(MapColour c) { return wxColour(c.red, c.green, c.blue); }

const wxColour kText(0x2e, 0x34, 0x36);
const wxColour kGrid(0xd3, 0xd7, 0xcf);
const wxColour kAxis(0x55, 0x57, 0x53);

// Only x is centred; y is the top of the text.
void CentredText(wxDC& dc, const std::string& text, double x, double y) {
    const wxString shown = wxString::FromUTF8(text);
    const wxSize size = dc.GetTextExtent(shown);
    dc.DrawText(shown, static_cast<int>(x - size.x / 2.0), static_cast<int>(y));
}

}  // namespace

void DrawHistoryChart(wxDC& dc, const ChartLayout& c) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const double s = c.textScale;
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Adding 0.5 rounds to the nearest pixel: at a scale of 1.25, 13.75 becomes 14. The width of 0
    // leaves the font's width to follow its height.
    font.SetPixelSize(wxSize(0, static_cast<int>(11 * s + 0.5)));
    dc.SetTextForeground(kText);
    wxFont bold = font.Bold();
    bold.SetPixelSize(wxSize(0, static_cast<int>(12 * s + 0.5)));
    dc.SetFont(bold);
    dc.DrawText(wxString::FromUTF8(c.title), 6, 2);
    dc.SetFont(font);
    const int left = static_cast<int>(c.left), right = static_cast<int>(c.right);
    const int top = static_cast<int>(c.top), bottom = static_cast<int>(c.bottom);
    for (const ChartTick& t : c.valueTicks) {
        const int y = static_cast<int>(t.position);
        dc.SetPen(wxPen(kGrid));
        dc.DrawLine(left, y, right, y);
        const wxString text = wxString::FromUTF8(t.text);
        const wxSize size = dc.GetTextExtent(text);
        // Right-aligned to end 6 pixels before the axis, and centred in height on its grid line.
        dc.DrawText(text, left - 6 - size.x, y - size.y / 2);
    }
    dc.SetPen(wxPen(kAxis));
    dc.DrawLine(left, bottom, right, bottom);
    dc.DrawLine(left, top, left, bottom);
    for (const ChartTick& t : c.revisionTicks) {
        const int x = static_cast<int>(t.position);
        dc.DrawLine(x, bottom, x, bottom + 4);
        CentredText(dc, t.text, t.position, c.bottom + 6 * s);
        CentredText(dc, t.below, t.position, c.bottom + 19 * s);
    }
    for (const ChartLine& line : c.lines) {
        dc.SetPen(wxPen(Colour(line.colour), 2));
        // Starts at the second point, as each step joins a point to the one before. A line with a
        // single point draws no stroke and shows only as a dot.
        for (size_t i = 1; i < line.points.size(); ++i) {
            dc.DrawLine(static_cast<int>(line.points[i - 1].x), static_cast<int>(line.points[i - 1].y),
                        static_cast<int>(line.points[i].x), static_cast<int>(line.points[i].y));
        }
        dc.SetBrush(wxBrush(Colour(line.colour)));
        // The dots are filled without an outline and come after the strokes, so they lie on top of
        // their own line. The pen stays transparent for the legend's boxes below.
        dc.SetPen(*wxTRANSPARENT_PEN);
        for (const ChartPoint& p : line.points) dc.DrawCircle(static_cast<int>(p.x), static_cast<int>(p.y), 3);
    }
    int y = static_cast<int>(c.legendTop);
    for (const ChartLine& line : c.lines) {
        dc.SetBrush(wxBrush(Colour(line.colour)));
        dc.DrawRectangle(left, y + static_cast<int>(4 * s), 16, 4);
        dc.DrawText(wxString::FromUTF8(line.name), left + 22, y);
        // The rows of the legend grow with the text: at a scale of 1.25 each takes 20 pixels and
        // its box sits 5 below the row's top.
        y += static_cast<int>(16 * s);
    }
}

// A new size moves the whole chart, not just the uncovered edge, hence the full repaint on resize.
HistoryCanvas::HistoryCanvas(wxWindow* parent, std::vector<HistoryRow> rows, size_t paths, Measure measure)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(640, 360), wxFULL_REPAINT_ON_RESIZE),
      m_rows(std::move(rows)), m_paths(paths), m_measure(measure) {
    // Needed by the buffered DC in OnPaint: the system then does not erase the background first,
    // which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(FromDIP(wxSize(320, 200)));
    // The chart's text is never smaller than the lists' (the desktop's
    // font): its 11 pixels are scaled up to that font's height.
    wxFont small = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    small.SetPixelSize(wxSize(0, 11));
    int width = 0, listHeight = 0, smallHeight = 0;
    GetTextExtent(wxS("Xg"), &width, &listHeight);
    GetTextExtent(wxS("Xg"), &width, &smallHeight, nullptr, nullptr, &small);
    // A list text 18 pixels high against 12 for the small font gives 1.5. A smaller list font
    // still gives 1.0, and a measured height of 0 is kept from being divided by.
    m_style.textScale = smallHeight > 0 ? std::max(1.0, static_cast<double>(listHeight) / smallHeight) : 1.0;
    m_style.fromZero = false;
    Bind(wxEVT_PAINT, &HistoryCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &HistoryCanvas::OnSize, this);
    Bind(wxEVT_MOTION, &HistoryCanvas::OnMotion, this);
    Bind(wxEVT_LEFT_DCLICK, &HistoryCanvas::OnDoubleClick, this);
    // A point far outside the window is out of reach of every chart point, so the tooltip is
    // cleared and the callback gets SIZE_MAX.
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { Hover(wxPoint(-1000, -1000)); });
    // Comes last because the layout uses the text scale and the zero setting made above.
    Relayout();
}

void HistoryCanvas::SetMeasure(Measure measure) {
    m_measure = measure;
    Relayout();
    Refresh();
}

void HistoryCanvas::SetFromZero(bool fromZero) {
    m_style.fromZero = fromZero;
    Relayout();
    Refresh();
}

void HistoryCanvas::Relayout() {
    const wxSize size = GetClientSize();
    m_layout = LayoutHistoryChart(m_rows, m_paths, m_measure, size.x, size.y, m_style);
}

wxBitmap HistoryCanvas::Picture(const wxSize& size) const {
    wxBitmap picture(size);
    wxMemoryDC dc(picture);
    // Laid out anew for the picture's size, with the measure and style now in use; m_layout stays
    // as the window needs it.
    DrawHistoryChart(dc, LayoutHistoryChart(m_rows, m_paths, m_measure, size.x, size.y, m_style));
    // The bitmap must be released from the DC before it is handed out.
    dc.SelectObject(wxNullBitmap);
    return picture;
}

size_t HistoryCanvas::RowAt(const wxPoint& point) const { return ChartPointAt(m_layout, point.x, point.y, kReach); }

void HistoryCanvas::Hover(const wxPoint& point) {
    const size_t row = RowAt(point);
    // Mouse moves come in streams; stopping here while the row is the same avoids setting the
    // tooltip and calling back each time.
    if (row == m_hoveredRow) return;
    m_hoveredRow = row;
    if (row == SIZE_MAX) {
        UnsetToolTip();
    } else {
        SetToolTip(wxString::FromUTF8(ChartPointText(m_rows[row], m_measure)));
    }
    if (m_hovered) m_hovered(row);
}

void HistoryCanvas::Open(const wxPoint& point) {
    const size_t row = RowAt(point);
    // A double-click away from all points, or with no callback set, does nothing.
    if (row != SIZE_MAX && m_opened) m_opened(row);
}

void HistoryCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // Uses the stored layout, so a repaint without a change costs no new layout.
    DrawHistoryChart(dc, m_layout);
}

void HistoryCanvas::OnSize(wxSizeEvent& event) {
    Relayout();
    Refresh();
    // Skipped so that the default handling of the size event still runs.
    event.Skip();
}

void HistoryCanvas::OnMotion(wxMouseEvent& event) { Hover(event.GetPosition()); }

void HistoryCanvas::OnDoubleClick(wxMouseEvent& event) { Open(event.GetPosition()); }
