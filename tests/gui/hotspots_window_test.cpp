// Project > Hotspots: the dialog answered through its hook (a year back at
// first), the files' and functions' tabs sorted by Score, the filter, and
// Save as CSV writing quorvel-cli's bytes.
#include <cstdlib>
#include <sys/wait.h>

#include <wx/menu.h>

#include "gui/common/path_text.h"
#include "gui/hotspots/hotspots_dialog.h"
#include "gui/hotspots/hotspots_window.h"
#include "gui/treemap/map_window.h"
#include "hotspots/hotspot_rows.h"
#include "tests/gui/gui_support.h"
#include "tests/support/git_repo.h"
#include "tests/support/scratch_dir.h"

namespace {

class HotspotsTest : public GuiTest {
protected:
    // repo/src with a.c changed three times (its function grows) and b.c once.
    void MakeRepository() {
        const std::string repo = m_dir + "/repo";
        Write("repo/src/a.c", "int f(int a) {\n  return a;\n}\n");
        Write("repo/src/b.c", "int g;\n");
        Git(repo, "init -q");
        CommitAll(repo, "one", 0);
        Write("repo/src/a.c", "int f(int a) {\n  if (a) return 1;\n  return a;\n}\n");
        CommitAll(repo, "two", 1);
        Write("repo/src/a.c", "int f(int a) {\n  if (a) return 1;\n  if (a > 1) return 2;\n  return a;\n}\n");
        CommitAll(repo, "three", 2);
    }
    HotspotsWindow* Window() {
        for (wxWindow* w : m_frame->GetChildren()) {
            if (auto* window = dynamic_cast<HotspotsWindow*>(w)) return window;
        }
        return nullptr;
    }
    void TearDown() override {
        SetHotspotsDialogHook(nullptr);
        GuiTest::TearDown();
    }
};

TEST_F(HotspotsTest, FilesAndFunctionsByScore) {
    MakeRepository();
    MakeFrame(Added(m_dir, {"repo"}));
    bool yearBack = false;
    SetHotspotsDialogHook([&yearBack](HotspotsDialog* dialog) {
        EXPECT_EQ(dialog->GetTitle(), wxS("Hotspots of src"));
        yearBack = dialog->Since()->GetValue() && dialog->Day()->GetValue().length() == 10;
        dialog->Day()->SetValue(wxS("2021-12-31"));
        return true;
    });
    RunCommand(m_frame, m_frame->CMD_HOTSPOTS);
    Settle();
    EXPECT_TRUE(yearBack);
    HotspotsWindow* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), wxS("Hotspots - src"));
    EXPECT_EQ(window->Tabs()->GetPageCount(), 2u);
    ReportList* files = window->FileList();
    ASSERT_EQ(files->GetItemCount(), 2);
    // By Score, highest first: a.c changed three times.
    EXPECT_EQ(files->GetItemText(0, 0), wxS("a.c"));
    EXPECT_EQ(files->GetItemText(0, 1), wxS("3"));
    EXPECT_TRUE(files->SortDescending());
    ReportList* functions = window->FunctionList();
    ASSERT_EQ(functions->GetItemCount(), 1);
    EXPECT_EQ(functions->GetItemText(0, 2), wxS("f"));
    EXPECT_EQ(functions->GetItemText(0, 3), wxS("3"));

    // Ctrl+2 on the rows sorts by the second column, as its header would.
    for (wxWindow* inner : files->GetChildren()) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = '2';
        key.m_controlDown = true;
        key.SetEventObject(inner);
        inner->GetEventHandler()->ProcessEvent(key);
    }
    EXPECT_EQ(files->SortColumn(), 1u);
    EXPECT_TRUE(files->SortDescending());
    // The filter narrows the tab shown.
    window->FilterField()->SetValue(wxS("b.c"));
    Settle();
    EXPECT_EQ(files->GetItemCount(), 1);
    window->FilterField()->SetValue(wxString());
    Settle();

    // Save as CSV writes what quorvel-cli prints, for the functions' tab too.
    for (int tab : {0, 1}) {
        window->Tabs()->SetSelection(static_cast<size_t>(tab));
        Settle();
        const std::string csv = m_dir + "/saved.csv", cli = m_dir + "/cli.csv";
        ASSERT_TRUE(window->SaveCsv(PathToText(csv.c_str())));
        const std::string line = "cd '" + m_dir + "/repo' && " + std::string(QUORVEL_CLI) +
                                 " --hotspots-since 2021-12-31 --format csv" + (tab == 1 ? " --functions" : "") +
                                 " src > '" + cli + "'";
        ASSERT_EQ(WEXITSTATUS(system(line.c_str())), 0);
        EXPECT_EQ(ReadFileBytes(csv), ReadFileBytes(cli)) << tab;
    }

    // Show on map: the project map coloured by Score.
    ASSERT_TRUE(window->MapButton()->IsEnabled());
    wxCommandEvent click(wxEVT_BUTTON, window->MapButton()->GetId());
    click.SetEventObject(window->MapButton());
    window->MapButton()->GetEventHandler()->ProcessEvent(click);
    Settle();
    MapWindow* map = nullptr;
    for (wxWindow* w : m_frame->GetChildren()) {
        if (auto* found = dynamic_cast<MapWindow*>(w)) map = found;
    }
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->ColourChoice()->GetStringSelection(), wxS("Hotspot score"));
    ASSERT_NE(map->Canvas()->Scores(), nullptr);
    EXPECT_EQ(map->Canvas()->Scores()->byPath.at(m_dir + "/repo/src/a.c"), 3u * 4u);
}

}  // namespace
