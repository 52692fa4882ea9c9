// The main window and the statistics list: start-up state, toolbar,
// headers and sort arrows, sorting by column, deleting rows, cell texts,
// bold folders, opening files, the smallest size.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "gui/common/path_text.h"
#include "gui/common/list_copy.h"
#include "gui/common/list_header.h"
#include "gui/list/stat_list_ctrl.h"
#include "gui/common/file_opener.h"
#include "tests/gui/gui_support.h"

namespace {

// Drives a real main window through simulated events and checks what its toolbar, menus and list
// then show. A test first writes its files under the shared temporary directory, then has
// MakeFrame add them at start-up through a queued chooser answer, so both must be in place before
// the frame exists. It then sends list events or menu commands, and reads the outcome back through
// Column, Cell and the list's own queries. Row positions found in Column serve directly as list
// row numbers, so they hold only until the next sort or delete.
int HeaderImage(wxListCtrl* list, int column) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_IMAGE);
    list->GetColumn(column, item);
    return item.GetImage();
}

// Update handlers otherwise run in idle time, so they are run here first; without that the bar
// could still show the text from before the last change. The result is copied into a std::string
// because the UTF-8 buffer dies with the statement.
std::string StatusText(wxFrame* frame) {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return frame->GetStatusBar()->GetStatusText(0).utf8_str().data();
}

// Fixture for the tests below. The counts of its project are chosen to differ from file to file,
// so that a sort by lines of code has one right order for the files.
class MainWindow : public GuiTest {
protected:
    // A project of src/a.c (2 lines of code, 1 with a comment), src/b.c
    // (1 line) and src/sub/c.c (3 lines), added at start-up.
    void MakeProject() {
        Write("src/a.c", "int a; // note\nint b;\n");
        Write("src/b.c", "x;\n");
        Write("src/sub/c.c", "a\nb\nc\n");
        MakeFrame(Added(m_dir, {"src"}));
    }
    StatListCtrl* List() { return m_frame->List(); }
    // Sets the selected state of one row and leaves the others alone, so repeated calls build up a
    // multiple selection. The name is relative to the test directory and must match a whole path.
    // A missing row marks the test as failed but does not stop it.
    void Select(const std::string& name) {
        std::vector<std::string> names = Column(1);
        for (size_t row = 0; row < names.size(); ++row) {
            if (names[row] == m_dir + "/" + name) {
                List()->SetItemState(static_cast<long>(row), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                return;
            }
        }
        ADD_FAILURE() << "no row " << name;
    }
};

TEST_F(MainWindow, FreshStart) {
    MakeFrame();
    EXPECT_EQ(m_frame->GetTitle(), wxS("Quorvel"));
    wxToolBar* tools = m_frame->GetToolBar();
    ASSERT_NE(tools, nullptr);
    // Separators count as tools: six buttons plus the separators at positions 0 and 4 make 8.
    EXPECT_EQ(tools->GetToolsCount(), 8u);
    EXPECT_TRUE(tools->GetToolByPos(0)->IsSeparator());
    EXPECT_TRUE(tools->GetToolByPos(4)->IsSeparator());
    // Read in step with the positions below, which skip 4 because a separator sits there: the
    // fourth id, TOOL_ADD, is expected at position 5.
    const int order[] = {TOOL_NEW, TOOL_OPEN, TOOL_SAVE, TOOL_ADD, TOOL_DELETE, TOOL_UPDATE};
    const int positions[] = {1, 2, 3, 5, 6, 7};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tools->GetToolByPos(positions[i])->GetId(), order[i]);
    EXPECT_EQ(tools->GetToolShortHelp(TOOL_ADD), wxS("Add files to project"));
    EXPECT_FALSE(tools->GetToolEnabled(TOOL_DELETE));
    EXPECT_FALSE(tools->GetToolEnabled(TOOL_UPDATE));
    EXPECT_TRUE(tools->GetToolEnabled(TOOL_ADD));

    const char* titles[] = {"#", "Name", "Size", "LOC", "LLOC", "CommL", "Comment Ratio"};
    ASSERT_EQ(List()->GetColumnCount(), 7);
    for (int c = 0; c < 7; ++c) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        List()->GetColumn(c, item);
        EXPECT_EQ(item.GetText(), wxString::FromUTF8(titles[c]));
        // A new list is already sorted by name, ascending, so column 1 alone carries an arrow.
        EXPECT_EQ(HeaderImage(List(), c), c == 1 ? SORT_IMAGE_UP : SORT_IMAGE_NONE) << c;
    }
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_EQ(List()->GetName(), wxS("FileList"));
    EXPECT_EQ(StatusText(m_frame), " Files in project:0");

    wxMenuBar* bar = m_frame->GetMenuBar();
    std::vector<std::string> menus;
    // GetMenuLabel keeps the mnemonic ampersand, so the expected titles have it; the item texts
    // further down come from GetItemLabelText, which strips mnemonics and shortcuts.
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) menus.push_back(TextToPath(bar->GetMenuLabel(m)));
    EXPECT_EQ(menus, (std::vector<std::string>{"&File", "&Edit", "&View", "&Project", "Help"}));
    const wxMenu* file = bar->GetMenu(0);
    std::vector<std::string> items;
    for (const wxMenuItem* item : file->GetMenuItems()) {
        if (!item->IsSeparator()) items.push_back(item->GetItemLabelText().utf8_str().data());
    }
    EXPECT_EQ(items, (std::vector<std::string>{"New project", "Open project...", "Save project", "Save project as...",
                                               "Export list...", "Export report...", "Recover unsaved project",
                                               "Quit"}));
    struct Shortcut {
        int id;
        const char* label;
    } shortcuts[] = {
        {m_frame->CMD_SAVE_PROJECT_AS, "Save project as...\tCtrl+Shift+S"},
        {m_frame->CMD_EXPORT_LIST, "Export list...\tCtrl+E"},
        {m_frame->CMD_COPY, "Copy\tCtrl+C"},
        {m_frame->CMD_SELECT_ALL, "Select all\tCtrl+A"},
        {m_frame->CMD_FILTER, "Filter...\tCtrl+F"},
        {m_frame->CMD_FILES_ONLY, "Files only"},
        {CMD_QUIT, "Quit\tCtrl+Q"},
        {TOOL_ADD, "Add files or directory...\tCtrl+Shift+A"},
        {TOOL_DELETE, "Delete\tDel"},
        {TOOL_UPDATE, "Update statistics\tF5"},
    };
    // The label is compared with the part after the tab, which is the text wxWidgets parses the
    // shortcut from. A changed key therefore fails here just as a changed word does.
    for (const Shortcut& s : shortcuts) EXPECT_EQ(bar->GetLabel(s.id), wxString::FromUTF8(s.label)) << s.label;
    EXPECT_FALSE(bar->IsEnabled(TOOL_DELETE)) << "no rows, nothing to delete";
    EXPECT_FALSE(bar->IsEnabled(TOOL_UPDATE));
    EXPECT_EQ(bar->GetLabel(m_frame->CMD_OPEN_PROJECT), wxS("Open project...\tCtrl-O"));
    EXPECT_EQ(bar->GetHelpString(CMD_QUIT), wxS("Quit the application"));
}

// Each column's header says in its tooltip what the column counts.
// A name too wide for its column is cut in its middle, keeping its first
// folders and its end, so rows of long paths still read apart; Copy takes
// it whole.
TEST_F(MainWindow, ANameTooWideIsCutInItsMiddle) {
    const std::string deep = "src/first/second/third/fourth/fifth/the_file_name.c";
    Write(deep, "int x;\n");
    MakeFrame(Added(m_dir, {"src"}));
    StatListCtrl* list = m_frame->List();
    long row = -1;
    for (long r = 0; r < list->GetItemCount(); ++r) {
        // Searches the uncut text, since the cell itself may already be shortened at the column's
        // starting width.
        if (list->FullItemText(r, 1).EndsWith(wxS("the_file_name.c"))) row = r;
    }
    ASSERT_GE(row, 0);
    // The same row is read at two widths, so the cut must follow the current column width and not
    // be fixed when the row is made.
    list->SetColumnWidth(1, 2000);
    EXPECT_EQ(list->GetItemText(row, 1), PathToText((m_dir + "/" + deep).c_str())) << "whole while it fits";
    list->SetColumnWidth(1, 360);
    const wxString cut = list->GetItemText(row, 1);
    // The mark of the cut is followed by a slash, so whole folders are dropped and the file name
    // is not broken.
    EXPECT_TRUE(cut.Contains(wxString::FromUTF8("\xe2\x80\xa6/"))) << cut;
    EXPECT_TRUE(cut.EndsWith(wxS("/the_file_name.c"))) << cut;
    // How many leading folders survive depends on the font and the length of the test directory,
    // so a cut that reaches the very start is accepted too.
    EXPECT_TRUE(cut.StartsWith(wxS("/tmp/")) || cut.StartsWith(wxString::FromUTF8("\xe2\x80\xa6"))) << cut;
    // The column is still narrow here, so the copied text can hold the full path only if it does
    // not come from the displayed cell.
    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_TRUE(SelectedRowsText(*list).Contains(PathToText((m_dir + "/" + deep).c_str())));
}

TEST_F(MainWindow, HeaderTooltipsSayWhatEachColumnCounts) {
    MakeFrame();
    wxWindow* header = List()->HeaderWindow();
    ASSERT_NE(header, nullptr);
    const char* tips[] = {"The row's place", "The full path", "Size in bytes", "LOC: lines",
                          "LLOC: lines with a letter outside comments",
                          "CommL: lines with a comment holding a letter", "Comment Ratio = CommL / LLOC"};
    int left = 0;
    for (int c = 0; c < List()->GetColumnCount(); ++c) {
        wxMouseEvent motion(wxEVT_MOTION);
        // Aims at the middle of each column, with left as the sum of the widths before it: widths
        // of 40 and 300 would give 20 and then 190. The list must not be scrolled sideways for
        // this to hold.
        motion.m_x = left + List()->GetColumnWidth(c) / 2;
        motion.SetEventObject(header);
        // ProcessEvent runs the handler before it returns, so the tooltip can be read at once
        // without running the event loop.
        header->GetEventHandler()->ProcessEvent(motion);
        EXPECT_TRUE(header->GetToolTipText().StartsWith(wxString::FromUTF8(tips[c]))) << header->GetToolTipText();
        left += List()->GetColumnWidth(c);
    }
}

// Help > Quorvel Help (Shift+F1) opens the user guide built beside the
// program; F1 stays About.
TEST_F(MainWindow, HelpOpensTheUserGuide) {
    MakeFrame();
    wxMenuBar* bar = m_frame->GetMenuBar();
    EXPECT_EQ(bar->GetLabel(m_frame->CMD_HELP), wxS("Quorvel Help\tShift+F1"));
    EXPECT_EQ(bar->GetLabel(CMD_ABOUT), wxS("About\tF1"));
    std::string opened;
    // The hook receives the path in place of a real opener, so no browser starts during the test.
    SetOpenerHook([&opened](const char* path) { opened = path; });
    RunCommand(m_frame, m_frame->CMD_HELP);
    // The hook holds a reference to a local string. It is removed before the first ASSERT, because
    // a failing ASSERT returns at once and would leave the hook pointing at a dead variable.
    SetOpenerHook(nullptr);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.substr(opened.rfind('/') + 1), "user-guide.html");
    const std::string page = ReadFileBytes(opened);
    EXPECT_NE(page.find("<h1>Quorvel user guide</h1>"), std::string::npos);
    EXPECT_NE(page.find("<table>"), std::string::npos) << "tables rendered";
}

TEST_F(MainWindow, AMissingImageLeavesItsToolOut) {
    // The image has to go before the frame is made, as the toolbar is built with it.
    ASSERT_EQ(remove((m_dir + "/bitmaps/add.png").c_str()), 0);
    MakeFrame();
    wxToolBar* tools = m_frame->GetToolBar();
    // One fewer than the usual 8: the tool is left out whole and both separators stay.
    EXPECT_EQ(tools->GetToolsCount(), 7u);
    EXPECT_EQ(tools->FindById(TOOL_ADD), nullptr);
    EXPECT_NE(tools->FindById(TOOL_UPDATE), nullptr);
    // New still ends in the add chooser.
    m_choosers.Expect("Add files or directory", Cancelled());
    RunCommand(m_frame, TOOL_NEW);
}

TEST_F(MainWindow, SmallestSizeHoldsTheList) {
    MakeFrame();
    wxSize min = m_frame->GetMinSize();
    EXPECT_GE(min.x, 895);
    EXPECT_GE(min.y, 365);
    // Asks for far less than the minimum; the frame must stop at its minimum size.
    m_frame->SetSize(200, 100);
    EXPECT_GE(m_frame->GetSize().x, min.x);
    EXPECT_GE(m_frame->GetSize().y, min.y);
    EXPECT_GE(List()->GetSize().x, 895);
}

TEST_F(MainWindow, ColumnClicksSortAndMoveTheArrow) {
    MakeProject();
    std::string src = m_dir + "/src";
    EXPECT_EQ(Column(1).back(), src + "/sub/c.c") << "sorted by name";
    // The first click on a new count column sorts it descending. The files then run c.c with 3,
    // a.c with 2 and b.c with 1, and the folders, holding sums, do not come below b.c.
    SendListEvent(List(), wxEVT_LIST_COL_CLICK, 3, -1, 0);  // "LOC"
    EXPECT_EQ(List()->SortColumn(), PROJECT_COLUMN_LOC);
    EXPECT_TRUE(List()->SortDescending());
    EXPECT_EQ(HeaderImage(List(), 3), SORT_IMAGE_DOWN);
    EXPECT_EQ(HeaderImage(List(), 1), SORT_IMAGE_NONE);
    EXPECT_EQ(Column(3).back(), "1") << "descending: b.c last";
    // A second click on the same column only turns the order round, so b.c with its 1 line moves
    // from last to first.
    SendListEvent(List(), wxEVT_LIST_COL_CLICK, 3, -1, 0);
    EXPECT_FALSE(List()->SortDescending());
    EXPECT_EQ(HeaderImage(List(), 3), SORT_IMAGE_UP);
    EXPECT_EQ(Column(3).front(), "1");
    SendListEvent(List(), wxEVT_LIST_COL_CLICK, 1, -1, 0);  // "Name" keeps its ascending order
    EXPECT_EQ(List()->SortColumn(), PROJECT_COLUMN_NAME);
    EXPECT_EQ(HeaderImage(List(), 1), SORT_IMAGE_UP);
    EXPECT_EQ(HeaderImage(List(), 3), SORT_IMAGE_NONE);
    std::vector<std::string> before = Column(1);
    SendListEvent(List(), wxEVT_LIST_COL_CLICK, 0, -1, 0);  // "#" does not sort
    EXPECT_EQ(List()->SortColumn(), PROJECT_COLUMN_NAME);
    EXPECT_EQ(Column(1), before);
    // "#" counts from the top whatever the order.
    std::vector<std::string> numbers = Column(0);
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], std::to_string(i + 1));
}

TEST_F(MainWindow, CellsOfFoldersAndFiles) {
    // Three lines, all with a letter outside comments, and one comment with a letter: 1 / 3 gives
    // 0.33. The file is 12 bytes long.
    Write("r/third.c", "a; // b\nc\nd\n");
    // A digit is not a letter, so this line counts for LOC but not for LLOC. The ratio would
    // divide by zero and is shown as 0.00. The file is 3 bytes long.
    Write("r/none.c", "1;\n");
    MakeFrame(Added(m_dir, {"r"}));
    std::vector<std::string> names = Column(1);
    size_t third = std::find(names.begin(), names.end(), m_dir + "/r/third.c") - names.begin();
    size_t none = std::find(names.begin(), names.end(), m_dir + "/r/none.c") - names.begin();
    size_t folder = std::find(names.begin(), names.end(), m_dir + "/r") - names.begin();
    // std::find gives the end for a missing name, which turns into names.size(); these checks stop
    // the test before such a row is read.
    ASSERT_LT(third, names.size());
    ASSERT_LT(none, names.size());
    ASSERT_LT(folder, names.size());
    EXPECT_EQ(Cell(third, 6), "0.33");
    EXPECT_EQ(Cell(none, 6), "0.00");
    // Folder cells are sums over the files: 12 + 3 bytes, 3 + 1 lines, 3 + 0 and 1 + 0.
    EXPECT_EQ(Cell(folder, 2), "15");
    EXPECT_EQ(Cell(folder, 3), "4");
    EXPECT_EQ(Cell(folder, 4), "3");
    EXPECT_EQ(Cell(folder, 5), "1");
    // The ratio comes from the summed counts, 1 / 3, and is not the mean of the files' ratios,
    // which would be about 0.17.
    EXPECT_EQ(Cell(folder, 6), "0.33");
}

// The list's own answers for rows, as it paints them.
class ProbeList : public StatListCtrl {
public:
    using StatListCtrl::StatListCtrl;
    using StatListCtrl::OnGetItemAttr;
    using StatListCtrl::OnGetItemText;
};

TEST_F(MainWindow, FoldersAreBold) {
    // The list is given a pointer to this tree, so the tree must outlive it.
    ProjectTree tree;
    FileStats a{10, 3, 3, 1, strdup("/d/a.c"), StatsRatio(1, 3)};
    TreeInsert(&tree, &a);
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("probe"));
    auto* list = new ProbeList(&tree, frame, wxID_ANY, wxDefaultPosition, wxSize(400, 200));
    list->RefreshList();
    // One file makes three rows: two folder levels and the file itself.
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->OnGetItemAttr(0)->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(list->OnGetItemAttr(1)->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(list->OnGetItemAttr(2)->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    // A row past the end still has to give a usable attribute, because the result is dereferenced
    // without a check.
    EXPECT_EQ(list->OnGetItemAttr(99)->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(list->OnGetItemText(1, 1), wxS("/d"));
    EXPECT_EQ(list->OnGetItemText(2, 6), wxS("0.33"));
    EXPECT_EQ(list->OnGetItemText(5, 1), wxString());
    // Columns run from 0 to 6, so 7 is the first one past the end and gives empty text, as a row
    // past the end does.
    EXPECT_EQ(list->OnGetItemText(0, 7), wxString());
    // Destroy on a frame only schedules its deletion. The event loop runs afterwards so that the
    // list can go while the tree it points to still exists.
    frame->Destroy();
    Settle();
}

TEST_F(MainWindow, DeleteAsksOnceAndNoChangesNothing) {
    MakeProject();
    long rows = List()->GetItemCount();
    // Nothing selected: no question, nothing removed.
    SendListEvent(List(), wxEVT_LIST_KEY_DOWN, -1, -1, WXK_DELETE);
    EXPECT_EQ(List()->GetItemCount(), rows);
    Select("src/a.c");
    Select("src/b.c");
    // The macro fails the test if the expected question does not appear, so this proves both that
    // it was asked and that No leaves the rows.
    wxTEST_DIALOG(SendListEvent(List(), wxEVT_LIST_KEY_DOWN, -1, -1, WXK_DELETE),
                  ExpectMessage("Are you sure you want to remove selected items from the list?", wxID_NO));
    EXPECT_EQ(List()->GetItemCount(), rows);
    SendListEvent(List(), wxEVT_LIST_KEY_DOWN, -1, -1, 'A');  // other keys do nothing
    EXPECT_EQ(List()->GetItemCount(), rows);
    // The refused delete left the selection as it was, so Backspace acts on the same two files
    // without selecting them again.
    wxTEST_DIALOG(SendListEvent(List(), wxEVT_LIST_KEY_DOWN, -1, -1, WXK_BACK),
                  wxExpectModal<wxMessageDialog>(wxID_YES));
    // Only the two file rows go; src stays because src/sub/c.c is still in it.
    EXPECT_EQ(List()->GetItemCount(), rows - 2);
    std::vector<std::string> names = Column(1);
    EXPECT_EQ(std::count(names.begin(), names.end(), m_dir + "/src/a.c"), 0);
    EXPECT_EQ(List()->GetSelectedItemCount(), 0);
}

TEST_F(MainWindow, DeletingAFolderTakesItsRowsAndEmptyFoldersGo) {
    MakeProject();
    long rows = List()->GetItemCount();
    // Selects a folder together with a file inside it, so the file is covered twice: once by its
    // own row and once through its folder.
    Select("src/sub");
    Select("src/sub/c.c");
    wxTEST_DIALOG(SendListEvent(List(), wxEVT_LIST_KEY_DOWN, -1, -1, WXK_DELETE),
                  wxExpectModal<wxMessageDialog>(wxID_YES));
    // The folder and its file count once each, although both were selected.
    EXPECT_EQ(List()->GetItemCount(), rows - 2);
    for (const std::string& name : Column(1)) EXPECT_FALSE(name.empty()) << "no empty rows";
    // The last file of a folder takes the folders left empty with it.
    Select("src/a.c");
    Select("src/b.c");
    wxTEST_DIALOG(SendListEvent(List(), wxEVT_LIST_KEY_DOWN, -1, -1, WXK_DELETE),
                  wxExpectModal<wxMessageDialog>(wxID_YES));
    // With src/sub already gone, a.c and b.c are the last files, so src and every folder above it
    // vanish as well.
    EXPECT_EQ(List()->GetItemCount(), 0);
}

TEST_F(MainWindow, ActivatingRowsOpensFilesOnly) {
    MakeProject();
    // A stand-in for the desktop's opener, first on PATH.
    std::string bin = m_dir + "/bin";
    // Writes each argument on its own line, so the first line of the result is the first argument
    // exactly as the opener received it.
    Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + m_dir + "/opened'\n");
    chmod((bin + "/xdg-open").c_str(), 0755);
    // PATH belongs to the whole process, so the old value is kept and put back at the end for the
    // tests that follow.
    std::string oldPath = getenv("PATH");
    setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    std::vector<std::string> names = Column(1);
    long folder = std::find(names.begin(), names.end(), m_dir + "/src") - names.begin();
    long file = std::find(names.begin(), names.end(), m_dir + "/src/a.c") - names.begin();
    SendListEvent(List(), wxEVT_LIST_ITEM_ACTIVATED, -1, folder, 0);
    Settle();
    struct stat st;
    EXPECT_NE(stat((m_dir + "/opened").c_str(), &st), 0) << "a folder row opens nothing";
    SendListEvent(List(), wxEVT_LIST_ITEM_ACTIVATED, -1, file, 0);
    std::string opened;
    // The opener runs as a separate process, so its output is polled for, up to 100 times 50 ms,
    // or 5 seconds. While the file is absent, getline leaves the string empty and the loop goes
    // on.
    for (int i = 0; i < 100 && opened.empty(); ++i) {
        wxMilliSleep(50);
        Settle();
        std::ifstream in(m_dir + "/opened");
        std::getline(in, opened);
    }
    EXPECT_EQ(opened, "file://" + m_dir + "/src/a.c") << "an address, never taken for a web address or an option";
    // With no opener at all, and with an opener that starts and fails
    // later, the user is told which file did not open, when the opener has
    // ended; the window never waits for it.
    auto activateAndExpectMessage = [&]() {
        // The message comes from the event loop some time after the activation. The counter tells
        // when it has been shown, and the waiting loop sits inside wxTEST_DIALOG because the
        // expected answer is in force only there.
        const int shown = g_messagesShown;
        auto before = std::chrono::steady_clock::now();
        wxTEST_DIALOG(
            {
                SendListEvent(List(), wxEVT_LIST_ITEM_ACTIVATED, -1, file, 0);
                EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(150));
                for (int i = 0; i < 150 && g_messagesShown == shown; ++i) {
                    wxMilliSleep(20);
                    Settle();
                }
            },
            ExpectMessage(m_dir + "/src/a.c"));
    };
    // No xdg-open can be found on this path, which is the case where the opener cannot start at
    // all.
    setenv("PATH", "/nonexistent", 1);
    activateAndExpectMessage();
    // The sleep of 200 ms is longer than the 150 ms allowed for the activation, so a window that
    // waited for the opener would fail the check. The non-zero exit then has to bring up the
    // message.
    Write("bin/xdg-open", "#!/bin/sh\nsleep 0.2\nexit 3\n");
    chmod((bin + "/xdg-open").c_str(), 0755);
    setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    activateAndExpectMessage();
    setenv("PATH", oldPath.c_str(), 1);
}

// A crafted project's name that is not absolute opens nothing: it would
// reach the opener as a web address (https:/...) or an option.
TEST_F(MainWindow, NamesThatAreNotAbsoluteOpenNothing) {
    std::string bin = m_dir + "/bin";
    Write("bin/xdg-open", "#!/bin/sh\ntouch '" + m_dir + "/opened'\n");
    chmod((bin + "/xdg-open").c_str(), 0755);
    std::string oldPath = getenv("PATH");
    setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    // The project is written by hand because adding files from disk gives absolute names.
    std::string project = Write("odd.qvp", "{\"ITEM\":{\"NAME\":\"https:/evil.example/x.c\",\"TYPE\":1}}");
    // The answer is queued before the frame is made, so that a chooser shown from then on is
    // cancelled and does not block the test.
    m_choosers.Expect("Add files or directory", Cancelled());
    m_frame = new QuorvelFrame(nullptr, wxID_ANY);
    m_frame->OpenProjectFile(wxString::FromUTF8(project));
    Settle();
    std::vector<std::string> names = Column(1);
    long file = std::find(names.begin(), names.end(), "https:/evil.example/x.c") - names.begin();
    // The odd name must appear in the list unchanged; otherwise there would be no row to activate
    // and the test would prove nothing.
    ASSERT_LT(file, static_cast<long>(names.size()));
    wxTEST_DIALOG(SendListEvent(List(), wxEVT_LIST_ITEM_ACTIVATED, -1, file, 0),
                  ExpectMessage("No application could be started to open\nhttps:/evil.example/x.c"));
    // Gives an opener started by mistake time to leave its file; checking at once could pass
    // merely because the script had not run yet.
    wxMilliSleep(200);
    Settle();
    struct stat st;
    EXPECT_NE(stat((m_dir + "/opened").c_str(), &st), 0) << "the opener was not run";
    setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
