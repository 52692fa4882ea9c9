#include "gui/treemap/map_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include "gui/common/path_text.h"
#include "treemap/map_colour.h"
#include "treemap/map_svg.h"
#include "treemap/map_title.h"

namespace {

wxColour Colour(MapColour c) { return wxColour(c.red, c.green, c.blue); }

// The pixels an entry covers: its edges rounded, so that neighbours share
// an edge and leave no gap.
wxRect Pixels(const MapRect& r) {
    int left = static_cast<int>(std::lround(r.x)), top = static_cast<int>(std::lround(r.y));
    int right = static_cast<int>(std::lround(r.x + r.width)), bottom = static_cast<int>(std::lround(r.y + r.height));
    return wxRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

const wxColour kFolderEdge(0x55, 0x57, 0x53);
const wxColour kText(0x2e, 0x34, 0x36);

// A picture starts white, with the window's font at `points` for its text.
void StartPicture(wxMemoryDC* dc, wxFont font, int points, wxFontWeight weight) {
    dc->SetBackground(*wxWHITE_BRUSH);
    dc->Clear();
    font.SetPointSize(points);
    font.SetWeight(weight);
    dc->SetFont(font);
    dc->SetTextForeground(kText);
}

}  // namespace

MapCanvas::MapCanvas(wxWindow* parent, wxWindowID id, ProjectTree* tree, Measure measure)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(800, 500), wxFULL_REPAINT_ON_RESIZE),
      m_tree(tree), m_measure(measure), m_top{nullptr, 0}, m_hover{nullptr, 0} {
    // Every pixel is painted from the bitmap: no background erase, no flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &MapCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &MapCanvas::OnSize, this);
    Bind(wxEVT_MOTION, &MapCanvas::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &MapCanvas::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &MapCanvas::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &MapCanvas::OnLeftDouble, this);
    Relayout();
}

void MapCanvas::SetProject(ProjectTree* tree) {
    m_tree = tree;
    // The folder's node may be gone with the old tree: find it by its path.
    m_top = m_topPath.empty() ? TreePlace{nullptr, 0} : FindFolder(m_topPath);
    if (m_top.node == nullptr) m_topPath.clear();
    Relayout();
    Refresh(false);
}

void MapCanvas::SetAreaMeasure(Measure measure) {
    m_measure = measure;
    Relayout();
    Refresh(false);
}

bool MapCanvas::ZoomInto(TreePlace folder) {
    if (folder.node == nullptr || folder.node->type != NODE_DIR) return false;
    SetTop(folder == TreeBase(m_tree) ? TreePlace{nullptr, 0} : folder);
    return true;
}

void MapCanvas::ZoomOut() {
    if (m_top.node == nullptr) return;
    const TreePlace base = TreeBase(m_tree);
    const TreePlace up = PlaceParent(m_top);
    SetTop(up.node == nullptr || up.node == &m_tree->root || up == base ? TreePlace{nullptr, 0} : up);
}

void MapCanvas::SetTop(TreePlace folder) {
    m_top = folder;
    std::string scratch;
    const char* path = folder.node == nullptr ? nullptr : PlacePath(folder, &scratch);
    m_topPath = path == nullptr ? std::string() : std::string(path);
    Relayout();
    Refresh(false);
    if (m_zoomed) m_zoomed();
}

TreePlace MapCanvas::FindFolder(const std::string& path) const {
    const TreePlace place = TreeFindPlace(m_tree, path.c_str());
    return place.node != nullptr && place.node->type == NODE_DIR ? place : TreePlace{nullptr, 0};
}

const MapEntry* MapCanvas::EntryAt(const wxPoint& point) const { return MapEntryAt(m_entries, point.x, point.y); }

void MapCanvas::Relayout() {
    wxSize size = GetClientSize();
    const MapRect area{0, 0, static_cast<double>(std::max(0, size.x)),
                       static_cast<double>(std::max(0, size.y - kLegendHeight))};
    m_entries =
        m_top.node == nullptr ? LayoutProjectMap(m_tree, area, m_measure) : LayoutFolderMap(m_tree, m_top, area, m_measure);
    m_resized = false;
    // The entry under the mouse may be gone; the mouse finds it again.
    if (m_hover.node != nullptr) {
        m_hover = TreePlace{nullptr, 0};
        if (m_hovered) m_hovered(m_hover, 0);
    }
    Render();
}

void MapCanvas::Render() {
    wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0) {
        m_picture = wxBitmap();
        return;
    }
    // At the window's own pixel density (2 under GDK_SCALE=2), so that the
    // names are as sharp as the list's; drawing is in the window's units.
    m_picture = wxBitmap();
    m_picture.CreateWithDIPSize(size, GetContentScaleFactor());
    wxMemoryDC dc(m_picture);
    StartPicture(&dc, GetFont(), 8, wxFONTWEIGHT_NORMAL);
    const wxPen folderPen(kFolderEdge);
    const wxPen filePen(*wxWHITE);
    for (const MapEntry& e : m_entries) {
        wxRect r = Pixels(e.rect);
        if (r.width == 0 || r.height == 0) continue;
        if (e.rest) {
            // The folder's files too small to draw, in the colour of the
            // folder's counts taken together.
            dc.SetBrush(wxBrush(Colour(FillOf(e))));
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(r);
            continue;
        }
        bool folder = e.place.node->type == NODE_DIR;
        const MapColour fill = folder ? FolderColour() : FillOf(e);
        dc.SetBrush(wxBrush(Colour(fill)));
        // Outlines only where they leave some colour to see.
        if (folder) {
            dc.SetPen(folderPen);
        } else {
            dc.SetPen(r.width > 3 && r.height > 3 ? filePen : *wxTRANSPARENT_PEN);
        }
        dc.DrawRectangle(r);
        // A folder's name goes in its band; a file's on its own colour,
        // where it fits.
        if (folder ? !e.band : r.height < kBandHeight) continue;
        wxString name = PathToDisplay(std::string(PlaceSegment(e.place)).c_str());
        if (dc.GetTextExtent(name).x + 6 > r.width) continue;
        dc.SetTextForeground(folder ? kText : Colour(LabelColour(fill)));
        dc.DrawText(name, r.x + 3, r.y + 1);
    }
    dc.SetTextForeground(kText);
    DrawLegend(dc, size);
}

wxBitmap MapCanvas::TitledPicture(const wxString& title) const {
    if (!m_picture.IsOk()) return wxBitmap();
    const wxSize size = m_picture.GetDIPSize();
    wxBitmap titled;
    titled.CreateWithDIPSize(wxSize(size.x, size.y + kTitleHeight), m_picture.GetScaleFactor());
    wxMemoryDC dc(titled);
    StartPicture(&dc, GetFont(), 9, wxFONTWEIGHT_BOLD);
    dc.DrawText(title, 6, (kTitleHeight - dc.GetTextExtent(title).y) / 2);
    dc.DrawBitmap(m_picture, 0, kTitleHeight);
    return titled;
}

MapColour MapCanvas::FillOf(const MapEntry& e) const {
    const FileStats& s = e.place.node->stats;
    if (m_scores != nullptr) {
        std::string scratch;
        const char* path = PlacePath(e.place, &scratch);
        auto found = path == nullptr ? m_scores->byPath.end() : m_scores->byPath.find(path);
        return ScoreColour(found == m_scores->byPath.end() ? 0 : found->second, m_scores->top);
    }
    if (m_complexity == nullptr) return FileColour(s.ratio, s.lloc);
    std::string scratch;
    const char* path = PlacePath(e.place, &scratch);
    return ComplexityColour(MapComplexityAt(*m_complexity, path, m_cognitive), m_limit);
}

void MapCanvas::SetScores(const MapScores* scores) {
    m_scores = scores;
    Relayout();
    Refresh();
}

void MapCanvas::SetComplexity(const MapComplexity* complexity, bool cognitive) {
    m_complexity = complexity;
    m_cognitive = cognitive;
    Relayout();
    Refresh();
}

// The legend as in the SVG: the colour scale of comment ratios from 0 to 1
// and above, or the bands of complexity, or the hotspot scores, and the
// grey of what has none.
void MapCanvas::DrawLegend(wxDC& dc, const wxSize& size) const {
    const int top = size.y - kLegendHeight;
    const int steps = 50;
    const bool complexity = m_complexity != nullptr;
    // The scale starts after the title, which no bar may cover.
    const wxString title =
        m_scores != nullptr ? wxString(wxS("Hotspot score"))
        : complexity        ? wxString::FromUTF8(MapComplexityLegend(m_cognitive))
                            : wxString(wxS("Comment ratio"));
    const int x0 = std::max(120, 6 + dc.GetTextExtent(title).x + 12), span = std::max(100, size.x / 3);
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (m_scores != nullptr) {
        dc.DrawText(title, 6, top + 10);
        const uint64_t highest = m_scores->top;
        for (int i = 0; i < steps; ++i) {
            const double at = highest <= 1 ? 1.0 : std::pow(static_cast<double>(highest), i / double(steps - 1));
            dc.SetBrush(wxBrush(Colour(ScoreColour(static_cast<uint64_t>(at + 0.5), highest))));
            const int left = x0 + span * i / steps, right = x0 + span * (i + 1) / steps;
            dc.DrawRectangle(left, top + 8, right - left, 14);
        }
        dc.DrawText(wxS("1"), x0, top + 22);
        const wxString high = wxString::Format(wxS("%llu (log scale)"), static_cast<unsigned long long>(highest));
        dc.DrawText(high, x0 + span - dc.GetTextExtent(high).x, top + 22);
        const int grey = x0 + span + 30;
        dc.SetBrush(wxBrush(Colour(ScoreColour(0, highest))));
        dc.DrawRectangle(grey, top + 8, 14, 14);
        dc.DrawText(wxS("not changed"), grey + 20, top + 10);
        return;
    }
    dc.DrawText(title, 6, top + 10);
    if (complexity) {
        // A swatch for each band of the warning limit, as the SVG has it.
        int x = x0;
        uint32_t low = 1;
        for (int band = 0; band < kComplexityBands; ++band) {
            const uint32_t high = ComplexityBandTop(band, m_limit);
            const wxString label = high == UINT32_MAX ? wxString::Format(wxS("above %u"), low - 1)
                                                      : wxString::Format(wxS("%u-%u"), low, high);
            dc.SetBrush(wxBrush(Colour(ComplexityBandColour(band))));
            dc.DrawRectangle(x, top + 8, 14, 14);
            dc.DrawText(label, x + 20, top + 10);
            x += 20 + dc.GetTextExtent(label).x + 16;
            low = high == UINT32_MAX ? low : high + 1;
        }
        dc.SetBrush(wxBrush(Colour(FileColour(0.0f, 0))));
        dc.DrawRectangle(x, top + 8, 14, 14);
        dc.DrawText(wxS("no functions"), x + 20, top + 10);
        return;
    }
    for (int i = 0; i < steps; ++i) {
        dc.SetBrush(wxBrush(Colour(RatioColour(i / double(steps - 1)))));
        int left = x0 + span * i / steps, right = x0 + span * (i + 1) / steps;
        dc.DrawRectangle(left, top + 8, right - left, 14);
    }
    dc.DrawText(wxS("0"), x0, top + 22);
    const wxString high = wxS("1 and above");
    dc.DrawText(high, x0 + span - dc.GetTextExtent(high).x, top + 22);
    int grey = x0 + span + 30;
    dc.SetBrush(wxBrush(Colour(FileColour(0.0f, 0))));
    dc.DrawRectangle(grey, top + 8, 14, 14);
    dc.DrawText(wxS("no logical lines"), grey + 20, top + 10);
}

void MapCanvas::OnPaint(wxPaintEvent&) {
    if (m_resized) Relayout();
    wxAutoBufferedPaintDC dc(this);
    if (m_picture.IsOk()) {
        dc.DrawBitmap(m_picture, 0, 0);
    } else {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    if (m_hover.node != nullptr && m_hoverRect.width > 0 && m_hoverRect.height > 0) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(*wxBLACK, 2));
        dc.DrawRectangle(m_hoverRect);
    }
}

// A resize lays the map out again at the next paint, so the many sizes of
// a drag cost one layout.
void MapCanvas::OnSize(wxSizeEvent& event) {
    m_resized = true;
    Refresh(false);
    event.Skip();
}

void MapCanvas::Hover(const MapEntry* entry) {
    const TreePlace place = entry == nullptr ? TreePlace{nullptr, 0} : entry->place;
    const wxRect rect = entry == nullptr ? wxRect() : Pixels(entry->rect);
    if (place == m_hover && rect == m_hoverRect) return;
    m_hover = place;
    m_hoverRect = rect;
    Refresh(false);
    if (m_hovered) m_hovered(place, entry == nullptr ? 0 : entry->tooSmall);
}

void MapCanvas::OnMotion(wxMouseEvent& event) { Hover(EntryAt(event.GetPosition())); }

void MapCanvas::OnLeave(wxMouseEvent&) { Hover(nullptr); }

void MapCanvas::OnLeftDown(wxMouseEvent& event) {
    event.Skip();  // the window still takes the focus
    const MapEntry* entry = EntryAt(event.GetPosition());
    if (entry != nullptr && m_clicked) m_clicked(entry->place);
}

// A double-click on a folder zooms into it; on a file, into the file's
// folder, unless the map shows that folder already.
void MapCanvas::OnLeftDouble(wxMouseEvent& event) {
    const MapEntry* entry = EntryAt(event.GetPosition());
    if (entry == nullptr || entry->depth == 0) return;
    const TreePlace folder = entry->place.node->type == NODE_DIR ? entry->place : PlaceParent(entry->place);
    const TreePlace shown = m_top.node != nullptr ? m_top : TreeBase(m_tree);
    if (folder.node == nullptr || folder.node == &m_tree->root || folder == shown) return;
    ZoomInto(folder);
}
