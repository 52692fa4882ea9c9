// The program in the system's theme: lists in its colours (light text on
// dark rows under a dark theme; the test command runs this suite under
// GTK_THEME=Adwaita:dark as well), the comparison's added and removed rows
// readable on either, toolbar images drawn at twice the size for screens
// of twice the density, and one icon for the window and the About box.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <wx/bmpbndl.h>
#include <wx/toolbar.h>

#include "gui/app/bitmap_files.h"
#include "gui/common/list_colours.h"
#include "gui/list/stat_list_ctrl.h"
#include "tests/gui/gui_support.h"

namespace {

class Theme : public GuiTest {};

bool DarkThemeAsked() {
    const char* theme = getenv("GTK_THEME");
    return theme != nullptr && std::string(theme).find(":dark") != std::string::npos;
}

TEST_F(Theme, ListColoursReadOnTheTheme) {
    MakeFrame();
    const ListColours colours = ListColoursFor(m_frame->List());
    EXPECT_GE(ContrastRatio(colours.text, colours.background), 4.5);
    EXPECT_GE(ContrastRatio(colours.added, colours.background), 4.5);
    EXPECT_GE(ContrastRatio(colours.removed, colours.background), 4.5);
    const bool darkRows = ContrastRatio(colours.background, *wxBLACK) < ContrastRatio(colours.background, *wxWHITE);
    EXPECT_EQ(darkRows, DarkThemeAsked()) << "the rows follow the theme";
}

TEST_F(Theme, ToolbarImagesComeInTwoSizes) {
    MakeFrame();
    wxToolBar* tools = m_frame->GetToolBar();
    ASSERT_NE(tools, nullptr);
    for (int id : {TOOL_NEW, TOOL_OPEN, TOOL_SAVE, TOOL_ADD, TOOL_DELETE, TOOL_UPDATE}) {
        const wxToolBarToolBase* tool = tools->FindById(id);
        ASSERT_NE(tool, nullptr) << id;
        const wxBitmapBundle& images = tool->GetNormalBitmapBundle();
        EXPECT_EQ(images.GetPreferredBitmapSizeAtScale(1.0), wxSize(16, 16)) << id;
        EXPECT_EQ(images.GetPreferredBitmapSizeAtScale(2.0), wxSize(32, 32)) << id << ": drawn at 2x, not blown up";
    }
}

// The About box shows the picture the desktop shows for the program.
TEST_F(Theme, TheAboutBoxShowsTheApplicationIcon) {
    const std::string about = FindBitmapFile(wxS("bitmaps/quorvel_64.png")).utf8_str().data();
    ASSERT_FALSE(about.empty());
    std::ifstream a(about, std::ios::binary), icon(QUORVEL_SOURCE "/resources/icons/hicolor/64x64/apps/quorvel.png",
                                                   std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(icon), {}));
}

}  // namespace
