// Not a check: with QUORVEL_SCREENSHOT naming a PNG file, shows the main
// window with a project and saves a picture of it (ImageMagick's import):
// the folder QUORVEL_SCREENSHOT_TREE names, or a copy of a few of our own
// sources. docs/screenshot.png is made this way, of the kernel tree.
#include <cstdlib>

#include "tests/gui/gui_support.h"

namespace {

class Screenshot : public GuiTest {};

TEST_F(Screenshot, MainWindow) {
    const char* target = getenv("QUORVEL_SCREENSHOT");
    if (target == nullptr || *target == '\0') GTEST_SKIP() << "QUORVEL_SCREENSHOT is not set";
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
    m_frame->SetSize(wxSize(1100, 560));
    m_frame->Move(0, 0);
    for (int i = 0; i < 20; ++i) {
        Settle();
        wxMilliSleep(50);
    }
    wxRect r = m_frame->GetScreenRect();
    std::string grab = "import -window root -crop " + std::to_string(r.width) + "x" + std::to_string(r.height) + "+" +
                       std::to_string(r.x) + "+" + std::to_string(r.y) + " '" + target + "'";
    EXPECT_EQ(system(grab.c_str()), 0);
}

}  // namespace
