// The drawing of the project map in the desktop program: the layout of the
// core painted into a window, with the legend below it. The map is drawn
// into a bitmap once per layout and the paint handler only copies it (and
// outlines the entry under the mouse), so resizing and hovering do not
// flicker. It zooms into a folder and back; the window around it tells
// what is under the mouse and what was clicked.
#ifndef QUORVEL_GUI_TREEMAP_MAP_CANVAS_H
#define QUORVEL_GUI_TREEMAP_MAP_CANVAS_H

#include <functional>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/window.h>

#include "treemap/map_layout.h"
#include "treemap/map_colour.h"
#include "treemap/map_svg.h"

class MapCanvas : public wxWindow {
public:
    MapCanvas(wxWindow* parent, wxWindowID id, ProjectTree* tree, Measure measure);

    // The project changed (or is another one): lays it out again, staying
    // zoomed into the same folder while it is still there.
    void SetProject(ProjectTree* tree);
    // Lays the map out by another measure of its areas (Size, Loc, Lloc
    // or Comml).
    void SetAreaMeasure(Measure measure);
    Measure AreaMeasure() const { return m_measure; }
    // Colours the files by the highest complexity of their functions
    // (totals by path, kept by the caller while they are drawn; with
    // `cognitive` the highest cognitive complexity), or with null by their
    // comment ratio again.
    void SetComplexity(const MapComplexity* complexity, bool cognitive = false);
    const MapComplexity* Complexity() const { return m_complexity; }
    // The warning limit the complexity colours step at (15 at first).
    uint32_t Limit() const { return m_limit; }
    bool Cognitive() const { return m_cognitive; }
    // Colours the files by hotspot score (kept by the caller while they are
    // drawn), before any complexity; null for the other colours again.
    void SetScores(const MapScores* scores);
    const MapScores* Scores() const { return m_scores; }

    // Zooms into `folder`, a folder of the project; false for anything else.
    bool ZoomInto(TreePlace folder);
    // Zooms out by one folder, never above the project's base.
    void ZoomOut();
    // The folder zoomed into, or no place for the whole project.
    TreePlace Top() const { return m_top; }

    // The drawn entries; valid until the next layout.
    const std::vector<MapEntry>& Entries() const { return m_entries; }
    // The deepest entry under a point of the window, or null.
    const MapEntry* EntryAt(const wxPoint& point) const;
    // The map and the legend as drawn now, at the window's pixel density.
    const wxBitmap& Picture() const { return m_picture; }
    // The same with a line of `title` above it, for a saved picture.
    wxBitmap TitledPicture(const wxString& title) const;

    // Told the entry under the mouse (no place when there is none).
    void SetHoverHandler(std::function<void(TreePlace, uint64_t tooSmall)> handler) { m_hovered = std::move(handler); }
    // Told the entry clicked.
    void SetClickHandler(std::function<void(TreePlace)> handler) { m_clicked = std::move(handler); }
    // Told that the map was zoomed in or out.
    void SetZoomHandler(std::function<void()> handler) { m_zoomed = std::move(handler); }

private:
    // Lays the map out for the current size and draws it into the bitmap;
    // the caller asks for the paint.
    void Relayout();
    void Render();
    void DrawLegend(wxDC& dc, const wxSize& size) const;
    // The colour of a file, or of a folder's files too small to draw.
    MapColour FillOf(const MapEntry& e) const;
    TreePlace FindFolder(const std::string& path) const;
    void SetTop(TreePlace folder);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftDouble(wxMouseEvent& event);
    void Hover(const MapEntry* entry);

    ProjectTree* m_tree;             // the project drawn, not owned
    Measure m_measure;               // what the areas follow
    const MapComplexity* m_complexity = nullptr;  // the colours' complexities, or null for comment ratios
    bool m_cognitive = false;                     // those are cognitive (CogC Max), not CCN Max
    const MapScores* m_scores = nullptr;          // the colours' hotspot scores, or null
    uint32_t m_limit = 15;                        // the warning limit the complexity colours step at
    TreePlace m_top;                 // the folder zoomed into, or no place
    std::string m_topPath;           // its path, to find it again after a change
    std::vector<MapEntry> m_entries; // the layout for the current size
    wxBitmap m_picture;              // the map and legend as last drawn
    TreePlace m_hover;               // the entry under the mouse, or no place
    wxRect m_hoverRect;              // where it is drawn
    bool m_resized = false;          // the size changed since the last layout
    std::function<void(TreePlace, uint64_t)> m_hovered;  // told the entry's place and its files too small
                                                         // to draw; may be empty
    std::function<void(TreePlace)> m_clicked;  // may be empty
    std::function<void()> m_zoomed;            // may be empty
};

#endif
