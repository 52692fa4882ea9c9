// Where the windows open, measured as the window manager framed them (the
// test command runs this suite under openbox at 1024x768 and 1600x1000, and
// at 2560x1600 with GDK_SCALE=2): every window wholly inside the work area
// and never larger than it, the main window at least the list's smallest
// size and not moved or grown by an Add, the comparison's columns whole
// where the screen has room, the map's controls whole at its smallest.
// With QUORVEL_SCREENSHOT_DIR naming a folder, each window is also saved
// there as a picture (docs/make_screenshot.sh makes the README's this way).
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <wx/button.h>

#include "gui/compare/compare_window.h"
#include "gui/list/stat_list_ctrl.h"
#include "tests/gui/gui_support.h"
#include "gui/treemap/map_window.h"

namespace {

// The output of a shell command.
std::string Output(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    pclose(pipe);
    return text;
}

// The number after `label` in `text`, or -1.
int NumberAfter(const std::string& text, const std::string& label) {
    size_t at = text.find(label);
    return at == std::string::npos ? -1 : atoi(text.c_str() + at + label.size());
}

class WindowFit : public GuiTest {
protected:
    // Lets the window manager map, frame and place what was shown.
    void Wait() {
        for (int i = 0; i < 15; ++i) {
            Settle();
            wxMilliSleep(30);
        }
    }

    // The work area in screen pixels, as the window manager publishes it
    // (the whole screen without one).
    wxRect WorkArea() {
        std::istringstream in(Output("xprop -root _NET_WORKAREA 2>/dev/null | sed 's/.*= //; s/,//g'"));
        int x = 0, y = 0, width = 0, height = 0;
        if (in >> x >> y >> width >> height) return wxRect(x, y, width, height);
        std::string root = Output("xwininfo -root");
        return wxRect(0, 0, NumberAfter(root, "Width: "), NumberAfter(root, "Height: "));
    }

    // The window titled `title` with its frame, in screen pixels.
    wxRect FrameRect(const wxString& title) {
        std::string info = Output("xwininfo -frame -name '" + std::string(title.utf8_str().data()) + "'");
        return wxRect(NumberAfter(info, "Absolute upper-left X: "), NumberAfter(info, "Absolute upper-left Y: "),
                      NumberAfter(info, "Width: "), NumberAfter(info, "Height: "));
    }

    void ExpectInside(wxTopLevelWindow* window, const char* what) {
        const wxRect area = WorkArea(), frame = FrameRect(window->GetTitle());
        ASSERT_GT(frame.width, 0) << what << ": not found on the screen";
        EXPECT_TRUE(area.Contains(frame)) << what << " at " << frame.x << "," << frame.y << " " << frame.width << "x"
                                          << frame.height << ", work area " << area.width << "x" << area.height;
        Shot(window, what);
    }

    // Saves the window as it is on the screen, when pictures are asked for.
    void Shot(wxTopLevelWindow* window, const std::string& name) {
        const char* folder = getenv("QUORVEL_SCREENSHOT_DIR");
        if (folder == nullptr || *folder == '\0') return;
        const wxRect r = FrameRect(window->GetTitle());
        const wxRect area = WorkArea();
        const char* theme = getenv("GTK_THEME");
        const bool dark = theme != nullptr && std::string(theme).find(":dark") != std::string::npos;
        const std::string file = std::string(folder) + "/" + name + "-" + std::to_string(area.width) + "x" +
                                 std::to_string(area.height) + (dark ? "-dark" : "") + ".png";
        EXPECT_EQ(system(("import -window root -crop " + std::to_string(r.width) + "x" + std::to_string(r.height) +
                          "+" + std::to_string(r.x) + "+" + std::to_string(r.y) + " '" + file + "'")
                             .c_str()),
                  0);
    }

    // A project whose names are long, so that the lists would like to be
    // wider than a small screen.
    void MakeProject() {
        const std::string deep = "src/a_folder_with_a_long_name/and_another_one_below_it/";
        for (int i = 0; i < 30; ++i) {
            Write(deep + "file_number_" + std::to_string(i) + "_of_the_project.c",
                  std::string(static_cast<size_t>(i) * 37 + 1, '\n') + "// a comment\n");
        }
        MakeFrame(Added(m_dir, {"src"}));
        Wait();
    }
};

TEST_F(WindowFit, EveryWindowOpensInsideTheWorkArea) {
    MakeProject();
    ExpectInside(m_frame, "main");
    const wxRect area = WorkArea();
    const double scale = m_frame->GetContentScaleFactor();
    if (area.width / scale >= 1000 && area.height / scale >= 600) {
        EXPECT_GE(m_frame->List()->GetSize().x, 895);
        EXPECT_GE(m_frame->List()->GetSize().y, 365);
    }

    // On a wide screen the window opens wider, and the last column is whole
    // however narrow the window is made while it has room for the other
    // columns and some of the names.
    if (area.width / scale >= 1600) {
        EXPECT_GE(m_frame->GetSize().x, 1100);
    }
    StatListCtrl* rows = m_frame->List();
    auto rightEdge = [rows]() {
        int edge = 0;
        for (int c = 0; c < rows->GetColumnCount(); ++c) edge += rows->GetColumnWidth(c);
        return edge;
    };
    EXPECT_LE(rightEdge(), rows->GetClientSize().x) << "Comment Ratio cut off";
    const wxSize opened = m_frame->GetSize();
    m_frame->SetSize(wxSize(opened.x - 300, opened.y));
    Wait();
    EXPECT_LE(rightEdge(), rows->GetClientSize().x) << "Comment Ratio cut off in a narrower window";
    m_frame->SetSize(opened);
    Wait();

    // An Add neither moves nor grows the window.
    const wxRect before = FrameRect(m_frame->GetTitle());
    Write("more/" + std::string(120, 'n') + ".c", "int x;\n");
    m_choosers.Expect("Add files or directory", Added(m_dir, {"more"}));
    RunCommand(m_frame, TOOL_ADD);
    Wait();
    EXPECT_EQ(FrameRect(m_frame->GetTitle()), before);

    RunCommand(m_frame, m_frame->CMD_PROJECT_MAP);
    Wait();
    ASSERT_NE(m_frame->Map(), nullptr);
    ExpectInside(m_frame->Map(), "map");
    // Cascaded from the main window, whose title stays in sight, where the
    // screen has room for that.
    if (area.width / scale >= 1600) {
        const wxRect main = FrameRect(m_frame->GetTitle()), map = FrameRect(m_frame->Map()->GetTitle());
        EXPECT_GT(map.y, main.y) << "the main window's title hidden";
        EXPECT_GT(map.x, main.x);
    }
    m_frame->Map()->Close();

    m_choosers.Expect("Save project", Chosen(m_dir + "/p.qvp"));
    RunCommand(m_frame, TOOL_SAVE);
    Write("src/a_folder_with_a_long_name/and_another_one_below_it/new_file.c", "int y;\n");
    m_choosers.Expect("Add files or directory", Added(m_dir, {"src"}));
    RunCommand(m_frame, TOOL_ADD);
    CompareWindow* compare = m_frame->CompareWithProjectFile(wxString::FromUTF8(m_dir + "/p.qvp"));
    ASSERT_NE(compare, nullptr);
    Wait();
    ExpectInside(compare, "compare");
    // Where the screen has room, every column is whole in the window; where
    // it has not, the window takes the screen's width and Name keeps its
    // smallest width.
    ReportList* list = compare->List();
    int columns = 0;
    for (int c = 0; c < list->GetColumnCount(); ++c) columns += list->GetColumnWidth(c);
    const int room = list->GetClientSize().x;
    if (list->WantedWidth() * scale < area.width - 40) {
        EXPECT_LE(columns, room) << "a column is cut off";
    } else {
        EXPECT_GE(list->GetColumnWidth(3), 240);
    }
}

// Made as small as it can be, the map window still shows its controls whole.
TEST_F(WindowFit, TheMapKeepsItsControlsWhole) {
    MakeProject();
    RunCommand(m_frame, m_frame->CMD_PROJECT_MAP);
    MapWindow* map = m_frame->Map();
    ASSERT_NE(map, nullptr);
    map->SetSize(60, 60);
    Wait();
    const wxSize client = map->GetClientSize();
    for (wxWindow* child : map->GetChildren()) {
        if (dynamic_cast<wxButton*>(child) == nullptr) continue;
        const wxRect r = child->GetRect();
        EXPECT_LE(r.GetRight(), client.x) << child->GetLabel();
        EXPECT_LE(r.GetBottom(), client.y) << child->GetLabel();
    }
    EXPECT_GE(map->Canvas()->GetClientSize().y, 100) << "room for the map and its legend";
}

}  // namespace
