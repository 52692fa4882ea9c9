// The desktop program in daily use: keys that reach the list, the tools
// after a Delete by key, Open that keeps the project when the file is no
// project, and the add chooser's folders told by what they are.
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/dnd.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include "gui/addfiles/folder_file_dialog.h"
#include "gui/common/path_text.h"
#include "gui/list/stat_list_ctrl.h"
#include "tests/gui/gui_support.h"

namespace {

class DailyUse : public GuiTest {
protected:
    void MakeProject() {
        Write("src/a.c", "int a; // note\n");
        Write("src/b.c", "x;\n");
        MakeFrame(Added(m_dir, {"src"}));
    }
    StatListCtrl* List() { return m_frame->List(); }
    std::string Title() { return TextToPath(m_frame->GetTitle()); }
};

// Only Delete and Backspace are the list's own; every other key is left to
// the control (the event is not taken), so moving, selecting and Enter work.
TEST_F(DailyUse, OnlyDeleteAndBackspaceAreTakenFromTheList) {
    MakeProject();
    const int passed[] = {WXK_UP, WXK_DOWN, WXK_HOME, WXK_END, WXK_PAGEUP, WXK_PAGEDOWN, WXK_RETURN, 'A', WXK_SPACE};
    for (int key : passed) {
        wxListEvent event(wxEVT_LIST_KEY_DOWN, List()->GetId());
        event.SetEventObject(List());
        event.SetKeyCode(key);
        EXPECT_FALSE(List()->GetEventHandler()->ProcessEvent(event)) << "key " << key;
    }
    for (int key : {WXK_DELETE, WXK_BACK}) {
        wxListEvent event(wxEVT_LIST_KEY_DOWN, List()->GetId());
        event.SetEventObject(List());
        event.SetKeyCode(key);
        EXPECT_TRUE(List()->GetEventHandler()->ProcessEvent(event)) << "key " << key;
    }
}

// The real keyboard under Xvfb: Down and End move the selection, Shift+Up
// extends it, Home goes back to one row, Ctrl+A selects every row.
TEST_F(DailyUse, TheKeyboardMovesAndExtendsTheSelection) {
    MakeProject();
    List()->SetFocus();
    List()->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    Settle();
    if (!List()->HasFocus()) GTEST_SKIP() << "the list cannot take the focus here";
    wxUIActionSimulator keys;
    auto selected = [&]() { return List()->GetSelectedItemCount(); };
    keys.Char(WXK_DOWN);
    Settle();
    EXPECT_EQ(List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
    keys.Char(WXK_END);
    Settle();
    EXPECT_EQ(List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), List()->GetItemCount() - 1);
    keys.Char(WXK_UP, wxMOD_SHIFT);
    Settle();
    EXPECT_EQ(selected(), 2);
    keys.Char(WXK_HOME);
    Settle();
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
    keys.Char('a', wxMOD_CONTROL);
    Settle();
    EXPECT_EQ(selected(), List()->GetItemCount());
    // Delete is both the list's key and the Project menu's shortcut: one
    // press asks once (answered No, so a second command would ask again).
    const int shown = g_messagesShown;
    wxTEST_DIALOG(
        {
            keys.Char(WXK_DELETE);
            Settle();
        },
        ExpectMessage("Are you sure", wxID_NO));
    EXPECT_EQ(g_messagesShown, shown + 1);
    EXPECT_EQ(selected(), List()->GetItemCount());
}

// A Delete by key that empties the list turns Delete and Update off, in the
// toolbar and in the Project menu, as the Delete tool does.
TEST_F(DailyUse, DeletingByKeySetsTheTools) {
    MakeProject();
    for (long row = 0; row < List()->GetItemCount(); ++row) {
        List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    wxTEST_DIALOG(SendListEvent(List(), wxEVT_LIST_KEY_DOWN, -1, -1, WXK_DELETE), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_FALSE(m_frame->GetToolBar()->GetToolEnabled(TOOL_DELETE));
    EXPECT_FALSE(m_frame->GetToolBar()->GetToolEnabled(TOOL_UPDATE));
    EXPECT_FALSE(m_frame->GetMenuBar()->IsEnabled(TOOL_DELETE));
    EXPECT_FALSE(m_frame->GetMenuBar()->IsEnabled(TOOL_UPDATE));
    m_choosers.Expect("Add files or directory", Added(m_dir, {"src"}));
    RunCommand(m_frame, TOOL_ADD);
    EXPECT_TRUE(m_frame->GetMenuBar()->IsEnabled(TOOL_DELETE));
    EXPECT_TRUE(m_frame->GetToolBar()->GetToolEnabled(TOOL_UPDATE));
}

// A file that is no project, or cannot be opened, leaves the project, its
// path and its title as they were, with the message that says why.
TEST_F(DailyUse, OpeningWhatIsNoProjectKeepsTheProject) {
    MakeProject();
    std::string saved = m_dir + "/p.qvp";
    m_choosers.Expect("Save project", Chosen(saved));
    RunCommand(m_frame, m_frame->CMD_SAVE_PROJECT_AS);
    ASSERT_EQ(Title(), saved + " - Quorvel");
    long rows = List()->GetItemCount();
    std::string notes = Write("notes.txt", "hello\n");
    std::string fifo = m_dir + "/fifo.qvp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* said;
    } cases[] = {
        {notes, "notes.txt' is not a Quorvel project."},
        {Write("unclosed.qvp", "{"), "is not a Quorvel project"},
        {Write("other.qvp", "{\"name\":\"demo\"}"), "is not a Quorvel project"},
        {Write("array.qvp", "[1,2,3]"), "is not a Quorvel project"},
        {fifo, "not a regular file"},
        {m_dir + "/missing.qvp", "No such file or directory"},
    };
    for (const Case& c : cases) {
        m_choosers.Expect("Open project", Chosen(c.path));
        wxTEST_DIALOG(RunCommand(m_frame, TOOL_OPEN), ExpectMessage(c.said));
        EXPECT_EQ(List()->GetItemCount(), rows) << c.path;
        EXPECT_EQ(Title(), saved + " - Quorvel") << c.path;
        EXPECT_EQ(TextToPath(m_frame->ProjectPath()), saved) << c.path;
    }
}

// The real folder-and-file dialog: a folder whose name has a dot is walked,
// and a file beside it is delivered as it is.
TEST_F(DailyUse, TheChooserTellsFoldersByWhatTheyAre) {
    Write("pick/v1.2/x.c", "x");
    Write("pick/v1.2.c", "x");
    Write("pick/v1.2/deep.d/y.h", "x");
    std::vector<std::string> got;
    RunRealAddChooser(m_dir + "/pick", [](FolderFileDialog* dialog) {
        wxListBox* list = dialog->List();
        for (unsigned i = 0; i < list->GetCount(); ++i) list->SetSelection(static_cast<int>(i));
        wxCommandEvent add(wxEVT_BUTTON, dialog->AddButton()->GetId());
        add.SetEventObject(dialog->AddButton());
        dialog->AddButton()->GetEventHandler()->ProcessEvent(add);
    }, &got);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got.back(), m_dir + "/pick/v1.2.c") << "the chosen file comes after the walked folder";
    std::sort(got.begin(), got.end() - 1);
    EXPECT_EQ(got, (std::vector<std::string>{m_dir + "/pick/v1.2/deep.d/y.h", m_dir + "/pick/v1.2/x.c",
                                             m_dir + "/pick/v1.2.c"}));
}

// The add chooser offers the first filter as before, then all C and C++
// sources and headers, then every file.
TEST_F(DailyUse, TheAddChooserOffersThreeFilters) {
    MakeFrame();
    ASSERT_EQ(m_choosers.Seen().size(), 1u);
    EXPECT_EQ(m_choosers.Seen()[0].filters,
              (std::vector<FileFilter>{{"c/c++ files", "*.c;*.cpp;*.h"},
                                       {"C and C++ sources and headers", "*.c;*.cc;*.cpp;*.cxx;*.c++;*.h;*.hh;*.hpp;*.hxx;*.inl;*.C;*.H"},
                                       {"All files", "*"}}));
    Write("all/notes.txt", "text\n");
    Write("all/a.hpp", "int a;\n");
    for (int filter : {1, 2, 3}) {
        ChooserOutcome outcome = Added(m_dir, {"all"});
        outcome.filterIndex = filter;
        m_choosers.Expect("Add files or directory", outcome);
        RunCommand(m_frame, m_frame->CMD_NEW_PROJECT);
        std::vector<std::string> names = Column(1);
        bool hpp = std::find(names.begin(), names.end(), m_dir + "/all/a.hpp") != names.end();
        bool txt = std::find(names.begin(), names.end(), m_dir + "/all/notes.txt") != names.end();
        EXPECT_EQ(hpp, filter >= 2) << filter;
        EXPECT_EQ(txt, filter == 3) << filter;
    }
}

// Names that are not valid UTF-8, or hold a newline or a tab, are shown
// readably on one line; the stored path stays exact.
TEST_F(DailyUse, OddNamesShowTheirBytes) {
    Write("odd/caf\xc3\xa9\xff\n\t.c", "int a;\n");
    MakeFrame(Added(m_dir, {"odd"}));
    std::vector<std::string> names = Column(1);
    EXPECT_NE(std::find(names.begin(), names.end(), m_dir + "/odd/caf\xc3\xa9\\xff\\n\\t.c"), names.end());
    bool exact = false;
    for (uint32_t i = 0; i < TreeCount(m_frame->Project()); ++i) {
        std::string scratch;
        exact = exact || std::string(TreePathAt(m_frame->Project(), i, &scratch)) == m_dir + "/odd/caf\xc3\xa9\xff\n\t.c";
    }
    EXPECT_TRUE(exact);
}

// Files an Add could not read are named in one message, the first five
// with their reason; the rest of the Add goes on.
TEST_F(DailyUse, FilesThatCannotBeReadAreToldOnce) {
    Write("some/good.c", "int a;\n");
    for (int i = 0; i < 7; ++i) {
        std::string link = m_dir + "/some/gone" + std::to_string(i) + ".c";
        ASSERT_EQ(symlink("nowhere", link.c_str()), 0);
    }
    wxTEST_DIALOG(MakeFrame(Added(m_dir, {"some"})),
                  ExpectMessage("7 files could not be read:\n" + m_dir + "/some/gone"));
    std::vector<std::string> names = Column(1);
    EXPECT_NE(std::find(names.begin(), names.end(), m_dir + "/some/good.c"), names.end());
    int files = 0;
    for (uint32_t i = 0; i < TreeCount(m_frame->Project()); ++i) files += TreeTypeAt(m_frame->Project(), i) == NODE_FILE;
    EXPECT_EQ(files, 1) << "no row for a file that could not be read";
}

// A folder the walk cannot read is named with the files that could not be
// read, in the same message.
TEST_F(DailyUse, FoldersThatCannotBeReadAreToldWithTheFiles) {
    Write("some/good.c", "int a;\n");
    ASSERT_EQ(symlink("nowhere", (m_dir + "/some/gone.c").c_str()), 0);
    const std::string deep = m_scratch->MakeTooDeep("some/deep");
    wxTEST_DIALOG(MakeFrame(Added(m_dir, {"some"})),
                  ExpectMessage("1 file and 1 folder could not be read:\n" + deep + "/"));
}

// Every number whole: each number column is as wide as its widest value in
// the bold font of folder rows, Name takes the room left, and every column
// is in view at the starting size.
TEST_F(DailyUse, NumbersFitAndEveryColumnIsInView) {
    Write("big.qvp", "{\"ITEM\":{\"NAME\":\"/k/huge.c\", \"SIZE\":5368709120, \"LOC\":11697012345, "
                     "\"LLOC\":4294967296, \"COMML\":123456789012, \"TYPE\":\"FILE\"},"
                     "\"ITEM\":{\"NAME\":\"/k/" + std::string(300, 'n') + ".c\", \"SIZE\":1, \"TYPE\":\"FILE\"}}");
    MakeFrame();
    StatListCtrl* list = List();
    int total = 0;
    for (int c = 0; c < list->GetColumnCount(); ++c) total += list->GetColumnWidth(c);
    EXPECT_LE(total, list->GetClientSize().x) << "every column in view at the starting size";
    EXPECT_GE(list->GetColumnWidth(1), 460);
    m_choosers.Expect("Open project", Chosen(m_dir + "/big.qvp"));
    RunCommand(m_frame, TOOL_OPEN);
    wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bold.SetPointSize(10);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    for (int c = 2; c <= 5; ++c) {
        long widest = 0;
        for (long row = 0; row < list->GetItemCount(); ++row) {
            int w = 0, h = 0;
            list->GetTextExtent(wxString::FromUTF8(Cell(row, c)), &w, &h, nullptr, nullptr, &bold);
            widest = std::max<long>(widest, w);
        }
        EXPECT_GT(list->GetColumnWidth(c), widest) << "column " << c;
    }
    EXPECT_EQ(Cell(0, 3), "11697012345") << "the folder /k, whole";
    // The long name has its whole path in a tooltip; a short one none.
    std::vector<std::string> names = Column(1);
    long longRow = std::find(names.begin(), names.end(), "/k/" + std::string(300, 'n') + ".c") - names.begin();
    long shortRow = std::find(names.begin(), names.end(), "/k/huge.c") - names.begin();
    EXPECT_EQ(TextToPath(list->NameToolTip(longRow)), "/k/" + std::string(300, 'n') + ".c");
    EXPECT_EQ(list->NameToolTip(shortRow), wxString());
}

}  // namespace

namespace {

// quorvel [FILE.qvp | PATH ...]: the start-up chooser does not open; a
// single project is opened, anything else added; a drop does the same.
class StartPaths : public GuiTest {
protected:
    QuorvelFrame* MakeFrameWith(const std::vector<std::string>& paths) {
        m_frame = new QuorvelFrame(nullptr, wxID_ANY, paths);
        Settle();
        return m_frame;
    }
    std::vector<std::string> Files() {
        std::vector<std::string> files;
        for (uint32_t i = 0; i < TreeCount(m_frame->Project()); ++i) {
            std::string scratch;
            if (TreeTypeAt(m_frame->Project(), i) == NODE_FILE) files.push_back(TreePathAt(m_frame->Project(), i, &scratch));
        }
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(StartPaths, AProjectIsOpenedAndPathsAreAdded) {
    Write("src/a.c", "int a;\n");
    Write("src/skip.txt", "text\n");
    Write("notes.txt", "hello\n");
    std::string project = Write("p.qvp", "{\"ITEM\":{\"NAME\":\"/x/y.c\",\"SIZE\":3,\"TYPE\":\"FILE\"}}");
    MakeFrameWith({project});
    EXPECT_EQ(TextToPath(m_frame->GetTitle()), project + " - Quorvel");
    EXPECT_EQ(Files(), (std::vector<std::string>{"/x/y.c"}));
    m_frame->Destroy();
    Settle();
    // Relative paths, a folder walked with the first filter, a file as it is.
    MakeFrameWith({"notes.txt", "src/"});
    EXPECT_EQ(TextToPath(m_frame->GetTitle()), "*Quorvel") << "added, not saved";
    EXPECT_EQ(Files(), (std::vector<std::string>{m_dir + "/notes.txt", m_dir + "/src/a.c"}));
    m_frame->Destroy();
    Settle();
    // A path that names nothing is told as a file that could not be read.
    wxTEST_DIALOG(MakeFrameWith({"gone.c", "src"}),
                  ExpectMessage("1 file could not be read:\n" + m_dir + "/gone.c: No such file or directory"));
    EXPECT_EQ(Files(), (std::vector<std::string>{m_dir + "/src/a.c"}));
    m_frame->Destroy();
    Settle();
    // A damaged project says so, as File > Open does.
    std::string damaged = Write("bad.qvp", "{\"ITEM\":@");
    wxTEST_DIALOG(MakeFrameWith({damaged}), ExpectMessage("is damaged at byte 8"));
    EXPECT_EQ(m_choosers.Seen().size(), 0u) << "no chooser at start-up";
}

TEST_F(StartPaths, DroppedFilesAreOpenedOrAdded) {
    Write("drop/a.c", "int a;\n");
    Write("drop/b.h", "int b;\n");
    std::string project = Write("d.qvp", "{\"ITEM\":{\"NAME\":\"/x/y.c\",\"SIZE\":3,\"TYPE\":\"FILE\"}}");
    MakeFrame();
    auto* target = dynamic_cast<wxFileDropTarget*>(m_frame->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxArrayString dropped;
    dropped.Add(PathToText((m_dir + "/drop").c_str()));
    EXPECT_TRUE(target->OnDropFiles(10, 10, dropped));
    EXPECT_EQ(Files(), (std::vector<std::string>{m_dir + "/drop/a.c", m_dir + "/drop/b.h"}));
    EXPECT_TRUE(m_frame->GetToolBar()->GetToolEnabled(TOOL_DELETE));
    wxArrayString one;
    one.Add(PathToText(project.c_str()));
    EXPECT_TRUE(target->OnDropFiles(10, 10, one));
    EXPECT_EQ(Files(), (std::vector<std::string>{"/x/y.c"}));
    EXPECT_EQ(TextToPath(m_frame->GetTitle()), project + " - Quorvel");
}

}  // namespace
