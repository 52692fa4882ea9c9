// A project with unsaved changes survives New, Open and Quit: it is kept in
// the state folder, and File > Recover unsaved project brings it back.
#include <dirent.h>
#include <sys/stat.h>

#include <wx/menu.h>

#include "gui/common/path_text.h"
#include "gui/list/stat_list_ctrl.h"
#include "projectfile/unsaved_copy.h"
#include "tests/gui/gui_support.h"

namespace {

class UnsavedProject : public GuiTest {
protected:
    std::string State() { return m_dir + "/state/quorvel"; }
    // The names of the kept copies, oldest first.
    std::vector<std::string> Kept() {
        std::vector<std::string> names;
        for (const std::string& path : ListUnsavedCopies(100)) names.insert(names.begin(), path.substr(State().size() + 1));
        return names;
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (long row = 0; row < m_frame->List()->GetItemCount(); ++row) rows.push_back(Cell(row, 1) + " " + Cell(row, 3));
        return rows;
    }
    wxMenu* RecoverMenu() {
        wxMenuBar* bar = m_frame->GetMenuBar();
        wxMenuItem* item = bar->FindItem(bar->FindMenuItem(wxS("File"), wxS("Recover unsaved project")));
        return item == nullptr ? nullptr : item->GetSubMenu();
    }
    bool RecoverEnabled() {
        wxMenuBar* bar = m_frame->GetMenuBar();
        return bar->IsEnabled(bar->FindMenuItem(wxS("File"), wxS("Recover unsaved project")));
    }
    // Quits as the File menu does; the frame is gone afterwards.
    void Quit() {
        RunCommand(m_frame, CMD_QUIT);
        m_frame = nullptr;
        Settle();
    }
};

TEST_F(UnsavedProject, RecoverIsDisabledWhileNothingIsKept) {
    MakeFrame();
    EXPECT_FALSE(RecoverEnabled());
}

// Quit with unsaved changes, start again, recover: the rows are the lost
// project's, the path is empty, Save offers the name, and a later Quit
// keeps it again.
TEST_F(UnsavedProject, QuitKeepsAndRecoverBringsBack) {
    Write("src/a.c", "int a; // x\n");
    Write("src/b.c", "int b;\n");
    MakeFrame(Added(m_dir, {"src"}));
    ASSERT_TRUE(m_frame->HasUnsavedChanges());
    const std::vector<std::string> lost = Rows();
    Quit();
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_NE(Kept()[0].find(" unsaved.qvp"), std::string::npos) << Kept()[0];

    MakeFrame();
    ASSERT_TRUE(RecoverEnabled());
    ASSERT_EQ(RecoverMenu()->GetMenuItemCount(), 1u);
    // The copy's project, when it was kept and its size.
    const std::string label = TextToPath(RecoverMenu()->FindItemByPosition(0)->GetItemLabelText());
    const std::string when = Kept()[0].substr(0, 10) + " " + Kept()[0].substr(11, 2) + ":" + Kept()[0].substr(14, 2);
    EXPECT_EQ(label.compare(0, 14, "unsaved.qvp  ("), 0) << label;
    EXPECT_NE(label.find(when), std::string::npos) << label;
    EXPECT_EQ(label.compare(label.size() - 6, 6, "bytes)"), 0) << label;
    RunCommand(m_frame, m_frame->CMD_RECOVER_FIRST);
    EXPECT_EQ(Rows(), lost);
    EXPECT_TRUE(m_frame->ProjectPath().empty());
    EXPECT_EQ(TextToPath(m_frame->GetTitle()), "*Quorvel");
    EXPECT_TRUE(m_frame->HasUnsavedChanges());
    Quit();
    EXPECT_EQ(Kept().size(), 2u) << "the recovered project is kept again";
}

// A saved project that was changed is kept under its own name, and Save
// offers that name for the recovered copy.
TEST_F(UnsavedProject, SaveOffersTheOriginalName) {
    Write("src/a.c", "int a;\n");
    Write("saved/other.qvp", "");
    MakeFrame(Added(m_dir, {"src"}));
    m_choosers.Expect("Save project", Chosen(m_dir + "/saved/kernel.qvp"));
    RunCommand(m_frame, m_frame->CMD_SAVE_PROJECT_AS);
    EXPECT_FALSE(m_frame->HasUnsavedChanges());
    Write("more/b.c", "int b;\n");
    m_choosers.Expect("Add files or directory", Added(m_dir, {"more"}));
    RunCommand(m_frame, TOOL_ADD);
    ASSERT_TRUE(m_frame->HasUnsavedChanges());
    const std::vector<std::string> changed = Rows();
    // New discards the changed project: it is kept first.
    m_choosers.Expect("Add files or directory", Cancelled());
    RunCommand(m_frame, TOOL_NEW);
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_NE(Kept()[0].find(" kernel.qvp"), std::string::npos) << Kept()[0];
    EXPECT_EQ(OriginalNameOf(State() + "/" + Kept()[0]), "kernel.qvp");

    RunCommand(m_frame, m_frame->CMD_RECOVER_FIRST);
    EXPECT_EQ(Rows(), changed);
    m_choosers.Expect("Save project", Cancelled());
    RunCommand(m_frame, m_frame->CMD_SAVE_PROJECT);
    ASSERT_FALSE(m_choosers.Seen().empty());
    EXPECT_EQ(m_choosers.Seen().back().defaultName, "kernel.qvp");
    EXPECT_EQ(m_choosers.Seen().back().initialDir, m_dir + "/saved") << "the folder it was saved in, not the working one";
    // Kept again, it keeps its name.
    Quit();
    ASSERT_EQ(Kept().size(), 2u);
    EXPECT_NE(Kept()[1].find(" kernel.qvp"), std::string::npos) << Kept()[1];
}

// Nothing changed since the last save or open: Quit and Open keep nothing.
TEST_F(UnsavedProject, NoChangesKeepNothing) {
    Write("src/a.c", "int a;\n");
    MakeFrame(Added(m_dir, {"src"}));
    m_choosers.Expect("Save project", Chosen(m_dir + "/p.qvp"));
    RunCommand(m_frame, m_frame->CMD_SAVE_PROJECT_AS);
    m_choosers.Expect("Open project", Chosen(m_dir + "/p.qvp"));
    RunCommand(m_frame, TOOL_OPEN);
    EXPECT_FALSE(m_frame->HasUnsavedChanges());
    Quit();
    EXPECT_TRUE(Kept().empty());
}

// Where nothing can be kept, the user is told and the project stays: the
// window does not close.
TEST_F(UnsavedProject, AProjectThatCannotBeKeptStays) {
    Write("src/a.c", "int a;\n");
    Write("state", "a file where the state folder should be");
    MakeFrame(Added(m_dir, {"src"}));
    const long rows = m_frame->List()->GetItemCount();
    wxTEST_DIALOG(RunCommand(m_frame, CMD_QUIT), ExpectMessage("The unsaved project could not be kept in " + m_dir +
                                                               "/state/quorvel/:\nNot a directory"));
    Settle();
    ASSERT_NE(m_frame, nullptr);
    EXPECT_TRUE(m_frame->IsShown());
    EXPECT_EQ(m_frame->List()->GetItemCount(), rows);
    m_choosers.Expect("Open project", Chosen(Write("other.qvp", "{}")));
    wxTEST_DIALOG(RunCommand(m_frame, TOOL_OPEN), ExpectMessage("could not be kept"));
    EXPECT_EQ(m_frame->List()->GetItemCount(), rows) << "Open did not discard it either";
}

}  // namespace
