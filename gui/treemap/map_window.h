// The "Project map" window of the desktop program: the map of the current
// project with its measure, the folder zoomed into and an "Up" button above
// it, what is under the mouse in the status bar and, whole, in a tooltip,
// and "Save picture..." for a PNG or the SVG of quorvel-cli, each with a
// title line. Escape and Ctrl+W close it. It follows the project: its owner
// tells it of every change. Not shown until ShowFitted.
#ifndef QUORVEL_GUI_TREEMAP_MAP_WINDOW_H
#define QUORVEL_GUI_TREEMAP_MAP_WINDOW_H

#include <functional>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "gui/common/fitted_frame.h"
#include "gui/treemap/map_canvas.h"

class MapWindow : public FittedFrame {
public:
    MapWindow(wxWindow* parent, ProjectTree* tree);

    // The project changed, or is another one: draws it again.
    void SetProject(ProjectTree* tree);
    // Told the entry clicked in the map, to select its row.
    void SetSelectHandler(std::function<void(TreePlace)> handler) { m_select = std::move(handler); }
    // Asks for the file a picture is saved to; empty when cancelled.
    void SetPictureChooser(std::function<wxString()> chooser) { m_choosePicture = std::move(chooser); }
    // Reads the functions of the project's files into their totals by path,
    // for "Complexity (CCN Max)" and "Cognitive complexity (CogC Max)";
    // false when the user stopped it.
    void SetComplexitySource(std::function<bool(MapComplexity* totals)> source) { m_readComplexity = std::move(source); }

    // Colours the map by the hotspot scores of `scores` (a choice of its
    // own in "Colour by" while they are shown).
    void ShowScores(MapScores scores);

    // Writes the map as shown to `path`: the SVG for a name ending in
    // ".svg", a PNG otherwise. False, after a message, when it failed.
    bool SavePicture(const wxString& path);

    MapCanvas* Canvas() const { return m_canvas; }
    wxChoice* MeasureChoice() const { return m_measure; }
    wxChoice* ColourChoice() const { return m_colour; }
    wxButton* UpButton() const { return m_up; }
    wxString PathBarText() const { return m_pathBar->GetLabel(); }

private:
    void ShowZoom();
    // The status line and tooltip of the entry under the mouse: its path
    // and counts, and for a folder the files too small to draw.
    void ShowHover(TreePlace place, uint64_t tooSmall);
    void OnMeasure(wxCommandEvent& event);
    void OnColour(wxCommandEvent& event);
    // Reads the complexities again and colours by them; back to comment
    // ratios when stopped.
    void ColourByComplexity();
    void OnUp(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);

    ProjectTree* m_tree;          // the project shown, not owned
    MapCanvas* m_canvas;          // child window
    wxChoice* m_measure;          // Size, LOC, LLOC, CommL
    wxChoice* m_colour;           // Comment ratio, Complexity (CCN Max), Cognitive complexity (CogC Max),
                                  // and Hotspot score once shown
    MapComplexity m_complexity;   // the totals the colours show while by complexity
    MapScores m_scores;           // the hotspot scores, while "Hotspot score" is a choice
    std::function<bool(MapComplexity*)> m_readComplexity;  // may be empty
    wxButton* m_up;               // zooms out by one folder
    wxStaticText* m_pathBar;      // the folder the map shows
    std::function<void(TreePlace)> m_select;  // may be empty
    std::function<wxString()> m_choosePicture;         // may be empty
};

#endif
