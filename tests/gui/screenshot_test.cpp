// Not a check: with QUORVEL_SCREENSHOT naming a PNG file, shows the main
// window with a project and saves a picture of it (ImageMagick's import):
// the folder QUORVEL_SCREENSHOT_TREE names, or a copy of a few of our own
// sources. docs/screenshot.png is made this way, of the kernel tree;
// QUORVEL_MAP_SCREENSHOT does the same for the project map window, and
// QUORVEL_COMPARE_SCREENSHOT for the comparison window of the projects
// QUORVEL_SCREENSHOT_OLD and QUORVEL_SCREENSHOT_NEW name;
// QUORVEL_HISTORY_SCREENSHOT for the History window of the folders
// QUORVEL_SCREENSHOT_FOLDERS names (blank-separated, in one git work tree)
// over the range QUORVEL_SCREENSHOT_RANGE.
#include <cstdlib>

#include "tests/gui/gui_support.h"
#include "gui/compare/compare_window.h"
#include "gui/history/history_window.h"
#include "model/tree_sort.h"
#include "gui/treemap/map_window.h"

namespace {

class Screenshot : public GuiTest {
protected:
    // The main window over the screenshot's project.
    void MakeProject() {
        const char* tree = getenv("QUORVEL_SCREENSHOT_TREE");
        if (tree != nullptr && *tree != '\0') {
            std::string folder = tree;
            size_t slash = folder.rfind('/');
            MakeFrame(Added(slash == 0 ? "/" : folder.substr(0, slash), {folder.substr(slash + 1)}));
        } else {
            std::string copy = "mkdir -p '" + m_dir + "/quorvel' && cp -r '" QUORVEL_SOURCE "/model' '" QUORVEL_SOURCE
                               "/projectfile' '" + m_dir + "/quorvel/'";
            ASSERT_EQ(system(copy.c_str()), 0);
            MakeFrame(Added(m_dir, {"quorvel"}));
        }
    }
    // Shows `window` at the top left and saves what the screen shows of it.
    void Grab(wxWindow* window, wxSize size, const char* target) {
        window->SetSize(size);
        window->Move(0, 0);
        window->Raise();
        for (int i = 0; i < 20; ++i) {
            Settle();
            wxMilliSleep(50);
        }
        wxRect r = window->GetScreenRect();
        std::string grab = "import -window root -crop " + std::to_string(r.width) + "x" + std::to_string(r.height) +
                           "+" + std::to_string(r.x) + "+" + std::to_string(r.y) + " '" + target + "'";
        EXPECT_EQ(system(grab.c_str()), 0);
    }
};

TEST_F(Screenshot, MainWindow) {
    const char* target = getenv("QUORVEL_SCREENSHOT");
    if (target == nullptr || *target == '\0') GTEST_SKIP() << "QUORVEL_SCREENSHOT is not set";
    MakeProject();
    Grab(m_frame, wxSize(1100, 560), target);
}

TEST_F(Screenshot, MapWindow) {
    const char* target = getenv("QUORVEL_MAP_SCREENSHOT");
    if (target == nullptr || *target == '\0') GTEST_SKIP() << "QUORVEL_MAP_SCREENSHOT is not set";
    MakeProject();
    RunCommand(m_frame, m_frame->CMD_PROJECT_MAP);
    Grab(m_frame->Map(), wxSize(1100, 700), target);
}

}  // namespace

namespace {

TEST_F(Screenshot, CompareWindow) {
    const char* target = getenv("QUORVEL_COMPARE_SCREENSHOT");
    const char* old = getenv("QUORVEL_SCREENSHOT_OLD");
    const char* now = getenv("QUORVEL_SCREENSHOT_NEW");
    if (target == nullptr || old == nullptr || now == nullptr) {
        GTEST_SKIP() << "QUORVEL_COMPARE_SCREENSHOT, QUORVEL_SCREENSHOT_OLD or QUORVEL_SCREENSHOT_NEW is not set";
    }
    MakeFrame();
    m_frame->OpenProjectFile(wxString::FromUTF8(now));
    CompareWindow* window = m_frame->CompareWithProjectFile(wxString::FromUTF8(old));
    ASSERT_NE(window, nullptr);
    window->List()->SortByColumn(7);  // the change of LOC, largest first
    Grab(window, wxSize(1450, 520), target);
}

}  // namespace

namespace {

TEST_F(Screenshot, HistoryWindow) {
    const char* target = getenv("QUORVEL_HISTORY_SCREENSHOT");
    const char* folders = getenv("QUORVEL_SCREENSHOT_FOLDERS");
    const char* range = getenv("QUORVEL_SCREENSHOT_RANGE");
    if (target == nullptr || folders == nullptr || range == nullptr) {
        GTEST_SKIP() << "QUORVEL_HISTORY_SCREENSHOT, QUORVEL_SCREENSHOT_FOLDERS or QUORVEL_SCREENSHOT_RANGE is not set";
    }
    std::vector<std::string> paths;
    std::string list = folders;
    for (size_t start = 0; start < list.size();) {
        size_t blank = list.find(' ', start);
        if (blank == std::string::npos) blank = list.size();
        if (blank > start) paths.push_back(list.substr(start, blank - start));
        start = blank + 1;
    }
    ASSERT_FALSE(paths.empty());
    const std::string& first = paths.front();
    const size_t slash = first.rfind('/');
    MakeFrame(Added(first.substr(0, slash), {first.substr(slash + 1)}));
    HistoryWindow* window = m_frame->ShowHistory(paths, HistoryChoice{CHOOSE_RANGE, 1, "", range, Measure::Loc});
    ASSERT_NE(window, nullptr);
    Grab(window, wxSize(1000, 600), target);
}

}  // namespace
