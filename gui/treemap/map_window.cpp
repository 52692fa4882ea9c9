/*
 * Ties a bar of choices and buttons to the map canvas and keeps the path text, status line and
 * tooltip in step with it. Choices go down as calls that set the area measure or the colours;
 * hovering, clicks and zooming come back through handlers set in the constructor. The window owns
 * the complexity totals and hotspot scores while the canvas only points at them, so they are
 * refilled in place. Saving reads the view back from the canvas, so the picture has the folder,
 * measure and colours on show.
 */
#include "gui/treemap/map_window.h"

#include <functional>

#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "gui/common/cell_text.h"
#include "gui/common/path_text.h"
#include "gui/common/picture_file.h"
#include "gui/common/window_keys.h"
#include "model/tree_sort.h"
#include "treemap/map_svg.h"
#include "treemap/map_title.h"

namespace {

// The measures in the order of the choice; an item's position is its measure.
// The measures of the areas, in the choice's order.
const Measure kAreaMeasures[] = {Measure::Size, Measure::Loc, Measure::Lloc, Measure::Comml};

}  // namespace

MapWindow::MapWindow(wxWindow* parent, ProjectTree* tree)
    : FittedFrame(parent, wxID_ANY, wxS("Project map"), wxDefaultPosition, wxSize(1000, 700)), m_tree(tree) {
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    m_measure = new wxChoice(this, wxID_ANY);
    for (Measure m : kAreaMeasures) m_measure->Append(wxString::FromUTF8(MeasureName(m)));
    // Position 1 of kAreaMeasures is Measure::Loc, which the canvas is also built with below.
    // SetSelection sends no event, so the two have to be kept equal by hand.
    m_measure->SetSelection(1);  // LOC
    m_up = new wxButton(this, wxID_ANY, wxS("Up"));
    // Cutting at the start keeps the end of a long path, the folder itself, in view. Without
    // autoresize a new label leaves the width to the sizer.
    m_pathBar = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxST_ELLIPSIZE_START | wxST_NO_AUTORESIZE);
    auto* save = new wxButton(this, wxID_ANY, wxS("Save picture..."));
    bar->Add(new wxStaticText(this, wxID_ANY, wxS("Area by")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    bar->Add(m_measure, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    m_colour = new wxChoice(this, wxID_ANY);
    m_colour->Append(wxS("Comment ratio"));
    m_colour->Append(wxS("Complexity (CCN Max)"));
    m_colour->Append(wxS("Cognitive complexity (CogC Max)"));
    m_colour->SetSelection(0);
    bar->Add(new wxStaticText(this, wxID_ANY, wxS("Colour by")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    bar->Add(m_colour, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bar->Add(m_up, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    bar->Add(m_pathBar, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bar->Add(save, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);

    m_canvas = new MapCanvas(this, wxID_ANY, tree, Measure::Loc);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(bar, 0, wxEXPAND | wxTOP | wxBOTTOM, 4);
    column->Add(m_canvas, 1, wxEXPAND);
    SetSizer(column);
    CreateStatusBar(1);
    // Small enough for a corner of the screen, large enough that no control
    // of the bar is cut and the map still shows its largest entries.
    m_canvas->SetMinSize(wxSize(200, 160));
    m_pathBar->SetMinSize(wxSize(80, -1));
    // Comes after the minimum sizes above, which GetMinSize adds up, and after CreateStatusBar,
    // whose height is added because the sizer does not hold the bar.
    SetMinClientSize(column->GetMinSize() + wxSize(0, GetStatusBar()->GetSize().y));

    m_measure->Bind(wxEVT_CHOICE, &MapWindow::OnMeasure, this);
    m_colour->Bind(wxEVT_CHOICE, &MapWindow::OnColour, this);
    m_up->Bind(wxEVT_BUTTON, &MapWindow::OnUp, this);
    save->Bind(wxEVT_BUTTON, &MapWindow::OnSave, this);
    // The hook sees a key before the focused control does. Skipping the keys not handled here lets
    // the choices and buttons still have them.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (!HandleWindowKey(this, event)) event.Skip();
    });
    m_canvas->SetHoverHandler([this](TreePlace place, uint64_t tooSmall) { ShowHover(place, tooSmall); });
    // m_select is tested at each click, since the owner sets it after construction or not at all.
    m_canvas->SetClickHandler([this](TreePlace place) {
        if (m_select) m_select(place);
    });
    m_canvas->SetZoomHandler([this]() { ShowZoom(); });
    ShowZoom();
}

// Complexities are read again for the changed project.
void MapWindow::SetProject(ProjectTree* tree) {
    m_tree = tree;
    m_canvas->SetProject(tree);
    // Positions 1 and 2 are the two complexities. The totals belong to the old state of the
    // project, so they are read again once the canvas has the new tree.
    if (m_colour->GetSelection() == 1 || m_colour->GetSelection() == 2) ColourByComplexity();
    ShowZoom();
}

// The scores are moved into the member first, because the canvas keeps the pointer it is given.
// The fourth choice is added on the first call only; a later call finds four items and just
// selects it.
void MapWindow::ShowScores(MapScores scores) {
    m_scores = std::move(scores);
    if (m_colour->GetCount() < 4) m_colour->Append(wxS("Hotspot score"));
    m_colour->SetSelection(3);
    m_canvas->SetComplexity(nullptr);
    m_canvas->SetScores(&m_scores);
}

// Scores are set or cleared first because they go before any complexity: left in place, they would
// hide the colours chosen next. With the hotspot choice a complexity set earlier may stay in the
// canvas underneath them.
void MapWindow::OnColour(wxCommandEvent&) {
    m_canvas->SetScores(m_colour->GetSelection() == 3 ? &m_scores : nullptr);
    if (m_colour->GetSelection() == 3) return;
    if (m_colour->GetSelection() > 0) {
        ColourByComplexity();
    } else {
        m_canvas->SetComplexity(nullptr);
    }
}

// Clears the totals before reading, so that paths from an earlier read do not linger. With no
// source, or when reading is stopped, both the choice and the canvas return to comment ratios;
// setting the selection alone would not tell the canvas.
void MapWindow::ColourByComplexity() {
    m_complexity.clear();
    if (!m_readComplexity || !m_readComplexity(&m_complexity)) {
        m_colour->SetSelection(0);
        m_canvas->SetComplexity(nullptr);
        return;
    }
    // Position 2 asks for the cognitive figures and position 1 for CCN; the same totals serve
    // both.
    m_canvas->SetComplexity(&m_complexity, m_colour->GetSelection() == 2);
}

// The path bar names the folder the map shows; Up is there while zoomed.
void MapWindow::ShowZoom() {
    // Top() has no node while the map is not zoomed, so the project's base stands in for it. If
    // that has no node either, the label falls back to the fixed text.
    const TreePlace shown = m_canvas->Top().node != nullptr ? m_canvas->Top() : TreeBase(m_tree);
    std::string scratch;
    const char* path = shown.node != nullptr ? PlacePath(shown, &scratch) : nullptr;
    m_pathBar->SetLabel(path != nullptr ? PathToDisplay(path) : wxString(wxS("(the whole project)")));
    m_up->Enable(m_canvas->Top().node != nullptr);
}

// The status bar can be too narrow for a long path and every count; the
// tooltip holds them all, a line each.
void MapWindow::ShowHover(TreePlace place, uint64_t tooSmall) {
    // Both texts are cleared here, or the tooltip would go on naming an entry the mouse has left.
    if (place.node == nullptr) {
        SetStatusText(wxString());
        m_canvas->UnsetToolTip();
        return;
    }
    const FileStats& s = place.node->stats;
    std::string scratch;
    const wxString path = PathToDisplay(PlacePath(place, &scratch));
    // The path, then each count after `first` or `between`.
    wxString complexity;
    // Scores are tested before complexities, in the order the colours follow, so the figure
    // belongs to the colour on show. A path without a score counts as 0.
    if (const MapScores* scores = m_canvas->Scores()) {
        auto found = scores->byPath.find(PlacePath(place, &scratch));
        complexity = wxS("Hotspot score ") + CountCell(found == scores->byPath.end() ? 0 : found->second);
    } else if (const MapComplexity* totals = m_canvas->Complexity()) {
        const bool cognitive = m_canvas->Cognitive();
        complexity = wxString::FromUTF8(MapComplexityName(cognitive)) + wxS(" ") +
                     CountCell(MapComplexityAt(*totals, PlacePath(place, &scratch), cognitive));
    }
    // One builder serves both texts: the status line passes spaces and the tooltip line breaks.
    // The complexity part brings its own separator, so comment ratio colours leave no trailing
    // gap.
    const auto text = [&](const wxString& first, const wxString& between) {
        return path + first + wxS("Size ") + CountCell(s.size) + between + wxS("LOC ") + CountCell(s.loc) + between +
               wxS("LLOC ") + CountCell(s.lloc) + between + wxS("CommL ") + CountCell(s.comml) + between +
               wxS("Comment ratio ") + RatioCell(s.ratio) + (complexity.empty() ? wxString() : between + complexity);
    };
    // Empty for 0; 1 gives "and 1 file too small to draw" and 3 gives "and 3 files too small to
    // draw".
    const wxString hidden =
        tooSmall == 0 ? wxString()
                      : wxString::Format(tooSmall == 1 ? wxS("and %llu file too small to draw")
                                                       : wxS("and %llu files too small to draw"),
                                         static_cast<unsigned long long>(tooSmall));
    SetStatusText(text(wxS("    "), wxS("  ")) + (hidden.empty() ? wxString() : wxS("  ") + hidden));
    m_canvas->SetToolTip(text(wxS("\n"), wxS("\n")) + (hidden.empty() ? wxString() : wxS("\n") + hidden));
}

void MapWindow::OnMeasure(wxCommandEvent&) {
    int chosen = m_measure->GetSelection();
    // No selection is -1, which has to be ruled out before the cast turns it into a huge index.
    if (chosen >= 0 && static_cast<size_t>(chosen) < sizeof kAreaMeasures / sizeof kAreaMeasures[0]) {
        m_canvas->SetAreaMeasure(kAreaMeasures[chosen]);
    }
}

void MapWindow::OnUp(wxCommandEvent&) { m_canvas->ZoomOut(); }

void MapWindow::OnSave(wxCommandEvent&) {
    if (!m_choosePicture) return;
    wxString path = m_choosePicture();
    if (!path.empty()) SavePicture(path);
}

// Both kinds go through the safe write of every output: a failed save
// leaves the previous picture as it was.
bool MapWindow::SavePicture(const wxString& path) {
    // The map as shown, below a title line that says what it shows.
    const wxSize size = m_canvas->GetClientSize();
    // The first callback writes the SVG and the second makes the bitmap. The first reads `size` by
    // reference, so it may run only while this call lasts.
    return SavePictureFile(
        this, path,
        [&](FILE* out) {
            MapView view;
            view.measure = m_canvas->AreaMeasure();
            view.width = size.x;
            // The title line's height is added to that of the canvas.
            view.height = size.y + kTitleHeight;
            view.top = m_canvas->Top();
            view.complexity = m_canvas->Complexity();
            view.cognitive = m_canvas->Cognitive();
            view.scores = m_canvas->Scores();
            view.limit = m_canvas->Limit();
            return WriteMapSvg(m_tree, view, out);
        },
        [&]() {
            const std::string title =
                m_canvas->Scores() != nullptr
                    ? MapScoreTitle(m_tree, m_canvas->Top(), m_canvas->AreaMeasure())
                    : MapTitle(m_tree, m_canvas->Top(), m_canvas->AreaMeasure(), m_canvas->Complexity() != nullptr,
                               m_canvas->Cognitive());
            return m_canvas->TitledPicture(wxString::FromUTF8(title));
        });
}
