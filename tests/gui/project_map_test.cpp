// The project map window: a click selects the entry's row in the list and
// scrolls to it, a double-click zooms into a folder and Up goes back, the
// map follows the project, and its picture is saved as PNG or SVG.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include "gui/common/path_text.h"
#include "gui/list/stat_list_ctrl.h"
#include "model/tree_sort.h"
#include "tests/gui/gui_support.h"
#include "gui/treemap/map_window.h"
#include "treemap/map_colour.h"
#include "treemap/map_title.h"

namespace {

class ProjectMap : public GuiTest {
protected:
    // A project of 60 files in src/ (a list longer than its window) and a
    // folder src/sub with two more, then the map window over it.
    void MakeProject() {
        for (int i = 0; i < 60; ++i) Write("src/f" + std::to_string(i) + ".c", std::string(i + 1, '\n'));
        Write("src/sub/big.c", std::string(400, '\n'));
        Write("src/sub/small.c", std::string(40, '\n'));
        MakeFrame(Added(m_dir, {"src"}));
        RunCommand(m_frame, m_frame->CMD_PROJECT_MAP);
        // The real pointer is put where no window is, so that no crossing
        // event of the window manager's placing undoes a simulated hover.
        const wxSize screen = wxGetDisplaySize();
        wxUIActionSimulator().MouseMove(screen.x - 1, screen.y - 1);
        Settle();
        ASSERT_NE(Map(), nullptr);
        EXPECT_EQ(TextToUtf8(Map()->GetTitle()), "Project map");
    }
    MapWindow* Map() { return m_frame->Map(); }
    MapCanvas* Canvas() { return Map()->Canvas(); }
    static std::string TextToUtf8(const wxString& text) { return text.utf8_str().data(); }

    // The drawn entry whose path ends in `tail`.
    const MapEntry* Find(const std::string& tail) {
        for (const MapEntry& e : Canvas()->Entries()) {
            std::string scratch;
            std::string path = PlacePath(e.place, &scratch);
            if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0) return &e;
        }
        return nullptr;
    }
    // Sends a mouse event of `type` to the canvas at a point of `e`.
    void Mouse(wxEventType type, const MapEntry* e, double fx = 0.5, double fy = 0.5) {
        wxMouseEvent event(type);
        event.SetEventObject(Canvas());
        event.SetPosition(wxPoint(static_cast<int>(e->rect.x + e->rect.width * fx),
                                  static_cast<int>(e->rect.y + e->rect.height * fy)));
        Canvas()->GetEventHandler()->ProcessEvent(event);
        Settle();
    }
    std::vector<long> Selected() {
        std::vector<long> rows;
        for (long r = -1; (r = m_frame->List()->GetNextItem(r, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;)
            rows.push_back(r);
        return rows;
    }
};

// A click on a file, then on a folder's name band, selects that row alone
// and brings it into view.
TEST_F(ProjectMap, AClickSelectsTheRowAndScrollsToIt) {
    MakeProject();
    StatListCtrl* list = m_frame->List();
    const struct {
        const char* tail;
        double fx, fy;  // where in the rectangle
    } clicks[] = {
        {"/src/f0.c", 0.5, 0.5},
        {"/src/f59.c", 0.5, 0.5},
        {"/src/sub", 0.5, 0.02},
        {"/src/sub/small.c", 0.5, 0.5},
    };
    for (const auto& click : clicks) {
        list->EnsureVisible(0);
        const MapEntry* e = Find(click.tail);
        ASSERT_NE(e, nullptr) << click.tail;
        Mouse(wxEVT_LEFT_DOWN, e, click.fx, click.fy);
        std::vector<long> rows = Selected();
        ASSERT_EQ(rows.size(), 1u) << click.tail;
        EXPECT_EQ(Cell(rows[0], 1), m_dir + click.tail);
        EXPECT_GE(rows[0], list->GetTopItem()) << click.tail;
        EXPECT_LT(rows[0], list->GetTopItem() + std::max(1, list->GetCountPerPage())) << click.tail;
    }
}

// Moving over an entry names it and its counts in the status bar.
TEST_F(ProjectMap, HoveringNamesTheEntry) {
    MakeProject();
    const MapEntry* e = Find("/src/sub/big.c");
    ASSERT_NE(e, nullptr);
    Mouse(wxEVT_MOTION, e);
    std::string status = TextToUtf8(Map()->GetStatusBar()->GetStatusText());
    EXPECT_NE(status.find(m_dir + "/src/sub/big.c"), std::string::npos) << status;
    EXPECT_NE(status.find("LOC 400"), std::string::npos) << status;
}

// The tooltip holds what the status bar may cut: the whole path and every
// count, a line each; it goes with the pointer.
TEST_F(ProjectMap, TheTooltipHoldsThePathAndEveryCount) {
    MakeProject();
    const MapEntry* e = Find("/src/sub/big.c");
    ASSERT_NE(e, nullptr);
    Mouse(wxEVT_MOTION, e);
    EXPECT_EQ(TextToUtf8(Canvas()->GetToolTipText()),
              m_dir + "/src/sub/big.c\nSize 400\nLOC 400\nLLOC 0\nCommL 0\nComment ratio 0.00");
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    Canvas()->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(Canvas()->GetToolTip(), nullptr);
}

// A file wide enough for its name carries it, in the label colour of its
// fill: pixels of that colour lie in the name's strip at the top.
TEST_F(ProjectMap, FilesWideEnoughAreNamed) {
    MakeProject();
    const MapEntry* e = Find("/src/sub/big.c");
    ASSERT_NE(e, nullptr);
    const wxImage picture = Canvas()->Picture().ConvertToImage();
    const double scale = Canvas()->Picture().GetScaleFactor();
    const MapColour fill = FileColour(e->place.node->stats.ratio, e->place.node->stats.lloc);
    const MapColour label = LabelColour(fill);
    int inked = 0;
    // Inside the file's white outline.
    for (int y = static_cast<int>((e->rect.y + 2) * scale); y < static_cast<int>((e->rect.y + 14) * scale); ++y) {
        for (int x = static_cast<int>((e->rect.x + 2) * scale); x < static_cast<int>((e->rect.x + 60) * scale); ++x) {
            // Text is smoothed: a pixel nearer the label's colour than the
            // fill's is ink.
            auto distance = [&](MapColour c) {
                return std::abs(picture.GetRed(x, y) - c.red) + std::abs(picture.GetGreen(x, y) - c.green) +
                       std::abs(picture.GetBlue(x, y) - c.blue);
            };
            if (distance(label) < distance(fill)) ++inked;
        }
    }
    EXPECT_GT(inked, 10) << "no name drawn on big.c";
}

// Escape and Ctrl+W close the map; Ctrl+Q and F1 are the main window's
// Quit and About.
TEST_F(ProjectMap, KeysCloseTheWindowOrReachTheMainWindow) {
    MakeProject();
    std::vector<int> asked;
    auto record = [&asked](wxCommandEvent& event) { asked.push_back(event.GetId()); };
    m_frame->Bind(wxEVT_MENU, record, wxID_EXIT);
    m_frame->Bind(wxEVT_MENU, record, wxID_ABOUT);
    auto press = [this](int key, int modifiers) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        event.SetEventObject(Map());
        Map()->GetEventHandler()->ProcessEvent(event);
        Settle();
    };
    press('Q', wxMOD_CONTROL);
    press(WXK_F1, wxMOD_NONE);
    EXPECT_EQ(asked, (std::vector<int>{wxID_EXIT, wxID_ABOUT}));
    for (int modifiers : {wxMOD_NONE, wxMOD_CONTROL}) {
        if (Map() == nullptr) RunCommand(m_frame, m_frame->CMD_PROJECT_MAP);
        Settle();
        ASSERT_NE(Map(), nullptr);
        press(modifiers == wxMOD_NONE ? static_cast<int>(WXK_ESCAPE) : 'W', modifiers);
        EXPECT_EQ(Map(), nullptr) << (modifiers == wxMOD_NONE ? "Escape" : "Ctrl+W");
    }
}

// A double-click on a folder zooms into it (path bar and Up follow); on a
// file it zooms into the file's folder; Up goes back to the whole project.
TEST_F(ProjectMap, ADoubleClickZoomsAndUpGoesBack) {
    MakeProject();
    EXPECT_EQ(Canvas()->Top().node, nullptr);
    EXPECT_FALSE(Map()->UpButton()->IsEnabled());
    EXPECT_EQ(TextToUtf8(Map()->PathBarText()), m_dir + "/src");

    const MapEntry* sub = Find("/src/sub");
    ASSERT_NE(sub, nullptr);
    const TreePlace folder = sub->place;
    Mouse(wxEVT_LEFT_DCLICK, sub, 0.5, 0.02);
    EXPECT_EQ(Canvas()->Top(), folder);
    ASSERT_FALSE(Canvas()->Entries().empty());
    EXPECT_EQ(Canvas()->Entries()[0].place, folder);
    EXPECT_EQ(Canvas()->Entries().size(), 3u);
    EXPECT_EQ(TextToUtf8(Map()->PathBarText()), m_dir + "/src/sub");
    EXPECT_TRUE(Map()->UpButton()->IsEnabled());

    wxCommandEvent up(wxEVT_BUTTON, Map()->UpButton()->GetId());
    up.SetEventObject(Map()->UpButton());
    Map()->UpButton()->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(Canvas()->Top().node, nullptr);
    EXPECT_FALSE(Map()->UpButton()->IsEnabled());

    const MapEntry* small = Find("/src/sub/small.c");
    ASSERT_NE(small, nullptr);
    Mouse(wxEVT_LEFT_DCLICK, small);
    EXPECT_EQ(Canvas()->Top(), folder);
}

// The map follows the project: a New project with other files replaces it
// (the zoomed folder is gone, so the whole project shows); an Open keeps
// the zoom when the folder is in the opened project too.
TEST_F(ProjectMap, TheMapFollowsTheProject) {
    MakeProject();
    m_choosers.Expect("Save project", Chosen(m_dir + "/p.qvp"));
    RunCommand(m_frame, TOOL_SAVE);
    Mouse(wxEVT_LEFT_DCLICK, Find("/src/sub"), 0.5, 0.02);
    ASSERT_NE(Canvas()->Top().node, nullptr);

    Write("other/one.c", "a;\nb;\n");
    m_choosers.Expect("Add files or directory", Added(m_dir, {"other"}));
    RunCommand(m_frame, TOOL_NEW);
    Settle();
    EXPECT_EQ(Canvas()->Top().node, nullptr);
    EXPECT_EQ(TextToUtf8(Map()->PathBarText()), m_dir + "/other");
    ASSERT_EQ(Canvas()->Entries().size(), 2u);
    std::string scratch;
    EXPECT_EQ(std::string(PlacePath(Canvas()->Entries()[1].place, &scratch)), m_dir + "/other/one.c");

    m_choosers.Expect("Open project", Chosen(m_dir + "/p.qvp"));
    RunCommand(m_frame, TOOL_OPEN);
    Settle();
    EXPECT_EQ(Canvas()->Entries().size(), 62u + 2u);  // the files, src and sub
    Mouse(wxEVT_LEFT_DCLICK, Find("/src/sub"), 0.5, 0.02);
    // Deleting the zoomed folder's rows goes back to the whole project.
    long row = PlaceIndex(m_frame->Project(), Canvas()->Top());
    m_frame->List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(RunCommand(m_frame, TOOL_DELETE), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(Canvas()->Top().node, nullptr);
    EXPECT_EQ(Find("/src/sub/big.c"), nullptr);
    EXPECT_NE(Find("/src/f3.c"), nullptr);
}

// Another measure lays the map out again by it.
TEST_F(ProjectMap, TheMeasureChoiceRelaysTheMap) {
    MakeProject();
    EXPECT_EQ(Canvas()->AreaMeasure(), Measure::Loc);
    Map()->MeasureChoice()->SetSelection(0);  // Size
    wxCommandEvent chosen(wxEVT_CHOICE, Map()->MeasureChoice()->GetId());
    chosen.SetInt(0);
    chosen.SetEventObject(Map()->MeasureChoice());
    Map()->MeasureChoice()->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(Canvas()->AreaMeasure(), Measure::Size);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "Save picture..." asks for a name and writes the SVG or a PNG by its
// ending; a place that cannot be written is named in a message.
TEST_F(ProjectMap, PicturesAreSavedAsSvgOrPng) {
    MakeProject();
    m_choosers.Expect("Save picture", Chosen(m_dir + "/map.svg"));
    wxWindow* save = Map()->FindWindowByLabel(wxS("Save picture..."));
    ASSERT_NE(save, nullptr);
    Canvas()->SetFocus();
    Settle();
    const bool focused = wxWindow::FindFocus() == Canvas();
    wxCommandEvent click(wxEVT_BUTTON, save->GetId());
    click.SetEventObject(save);
    save->GetEventHandler()->ProcessEvent(click);
    Settle();
    // The chooser gives the focus back, so Escape and Ctrl+W work at once.
    if (focused) {
        EXPECT_EQ(wxWindow::FindFocus(), Canvas());
    }
    std::string svg = ReadAll(m_dir + "/map.svg");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<title>" + m_dir + "/src/sub/big.c\n"), std::string::npos);
    EXPECT_NE(svg.find(">" + m_dir + "/src    Area: LOC, colour: comment ratio</text>"), std::string::npos)
        << "the title line";

    // The PNG is the map as shown below its title line, at the window's
    // pixel density.
    EXPECT_TRUE(Map()->SavePicture(wxString::FromUTF8(m_dir + "/map.png")));
    EXPECT_EQ(ReadAll(m_dir + "/map.png").substr(0, 4), "\x89PNG");
    wxImage png(wxString::FromUTF8(m_dir + "/map.png"), wxBITMAP_TYPE_PNG);
    const wxSize shown = Canvas()->GetClientSize();
    const double scale = Canvas()->GetContentScaleFactor();
    EXPECT_EQ(png.GetWidth(), static_cast<int>(shown.x * scale));
    EXPECT_EQ(png.GetHeight(), static_cast<int>((shown.y + kTitleHeight) * scale));

    for (const char* name : {"/no/such/folder/map.svg", "/no/such/folder/map.png"}) {
        bool saved = true;
        wxTEST_DIALOG(saved = Map()->SavePicture(wxString::FromUTF8(m_dir + name)),
                      ExpectMessage("Cannot save " + m_dir + name));
        EXPECT_FALSE(saved) << name;
    }
    // Neither kind waits on a FIFO, and a failed save keeps the old picture.
    ASSERT_EQ(mkfifo((m_dir + "/pipe.png").c_str(), 0600), 0);
    bool saved = true;
    wxTEST_DIALOG(saved = Map()->SavePicture(wxString::FromUTF8(m_dir + "/pipe.png")),
                  ExpectMessage("Cannot save " + m_dir + "/pipe.png:\nnot a regular file"));
    EXPECT_FALSE(saved);
    ASSERT_EQ(mkdir((m_dir + "/folder.svg").c_str(), 0700), 0);
    wxTEST_DIALOG(saved = Map()->SavePicture(wxString::FromUTF8(m_dir + "/folder.svg")),
                  ExpectMessage("Cannot save " + m_dir + "/folder.svg:\nIs a directory"));
    EXPECT_EQ(ReadAll(m_dir + "/map.png").substr(0, 4), "\x89PNG");
}

// "Colour by" Complexity (CCN Max): the files' functions are read, each
// file takes the colour of its highest complexity, the saved SVG says so;
// the map follows the project, and Comment ratio comes back.
TEST_F(ProjectMap, ColoursByComplexity) {
    MakeProject();
    m_frame->SetUpdateProgressDelay(0);
    Write("src/sub/big.c", "int f(int a) {\n  if (a) return 1;\n  return a ? 2 : 3;\n}\n" + std::string(400, '\n'));
    RunCommand(m_frame, TOOL_UPDATE);
    Settle();
    Map()->ColourChoice()->SetSelection(1);
    wxCommandEvent choose(wxEVT_CHOICE, Map()->ColourChoice()->GetId());
    choose.SetEventObject(Map()->ColourChoice());
    Map()->ColourChoice()->GetEventHandler()->ProcessEvent(choose);
    Settle();
    const MapComplexity* totals = Canvas()->Complexity();
    ASSERT_NE(totals, nullptr);
    ASSERT_EQ(totals->count(m_dir + "/src/sub/big.c"), 1u);
    EXPECT_EQ(totals->at(m_dir + "/src/sub/big.c").ccnMax, 3u);
    EXPECT_EQ(totals->count(m_dir + "/src/f1.c"), 0u);
    const std::string svg = m_dir + "/m.svg";
    ASSERT_TRUE(Map()->SavePicture(PathToText(svg.c_str())));
    std::ifstream in(svg);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("colour: complexity (CCN Max)"), std::string::npos);
    // A change of the project reads them again.
    Write("src/sub/small.c", "int g(int a) { while (a) a--; return a && 1; }\n");
    RunCommand(m_frame, TOOL_UPDATE);
    Settle();
    ASSERT_NE(Canvas()->Complexity(), nullptr);
    EXPECT_EQ(Canvas()->Complexity()->at(m_dir + "/src/sub/small.c").ccnMax, 3u);
    // By cognitive complexity: the same totals, their CogC Max drawn.
    Map()->ColourChoice()->SetSelection(2);
    Map()->ColourChoice()->GetEventHandler()->ProcessEvent(choose);
    Settle();
    ASSERT_NE(Canvas()->Complexity(), nullptr);
    EXPECT_TRUE(Canvas()->Cognitive());
    EXPECT_EQ(Canvas()->Complexity()->at(m_dir + "/src/sub/big.c").cogcMax, 2u);
    ASSERT_TRUE(Map()->SavePicture(PathToText(svg.c_str())));
    std::ifstream again(svg);
    const std::string cognitive((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_NE(cognitive.find("colour: cognitive complexity (CogC Max)"), std::string::npos);
    Map()->ColourChoice()->SetSelection(0);
    Map()->ColourChoice()->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(Canvas()->Complexity(), nullptr);
}

}  // namespace
