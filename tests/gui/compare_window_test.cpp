// The comparison window: made from a saved project and the current one,
// sorted by a click on a header, narrowed to the changed rows, saved as
// CSV, a chain of single folders listed folder by folder, and still whole
// after the project changed or went.
#include <sys/stat.h>
#include <sys/wait.h>

#include <wx/statusbr.h>

#include "gui/compare/compare_window.h"
#include "gui/compare/function_compare_window.h"
#include "gui/common/file_opener.h"
#include "gui/common/path_text.h"
#include "tests/support/scratch_dir.h"
#include "tests/gui/gui_support.h"

namespace {

class CompareTest : public GuiTest {
protected:
    // A project of src/ as it is, saved as p.qvp.
    void SaveSource() {
        MakeFrame(Added(m_dir, {"src"}));
        m_choosers.Expect("Save project", Chosen(m_dir + "/p.qvp"));
        RunCommand(m_frame, TOOL_SAVE);
    }
    // A New project of src/ as it is now.
    void NewOfSource() {
        m_choosers.Expect("Add files or directory", Added(m_dir, {"src"}));
        RunCommand(m_frame, TOOL_NEW);
    }
    // Saves src/ as p.qvp, then changes it: a.c grows, b.c goes, c.c comes.
    void MakeProjects() {
        Write("src/a.c", "int a;\n");
        Write("src/b.c", "int b;\n");
        Write("src/same.c", "int s;\n");
        SaveSource();
        Write("src/a.c", "int a;\nint aa; // more\n");
        remove((m_dir + "/src/b.c").c_str());
        Write("src/c.c", "int c;\n");
        NewOfSource();
    }
    CompareWindow* Compare() {
        m_choosers.Expect("Compare with project", Chosen(m_dir + "/p.qvp"));
        RunCommand(m_frame, m_frame->CMD_COMPARE_PROJECT);
        Settle();
        for (wxWindow* w : m_frame->GetChildren()) {
            if (auto* window = dynamic_cast<CompareWindow*>(w)) return window;
        }
        return nullptr;
    }
    // The rows shown as "status name ±LOC", top to bottom.
    static std::vector<std::string> Rows(ReportList* list) {
        std::vector<std::string> rows;
        for (long i = 0; i < list->GetItemCount(); ++i) {
            std::string row;
            for (int column : {1, 3, 7}) row += (row.empty() ? "" : " ") + std::string(list->GetItemText(i, column).utf8_str());
            rows.push_back(row);
        }
        return rows;
    }
};

// Added rows leave the old side's columns blank, removed rows the new
// side's; a removed file gone from the disk is named as gone.
TEST_F(CompareTest, BlankSidesAndAFileNoLongerOnDisk) {
    MakeProjects();
    CompareWindow* window = Compare();
    ASSERT_NE(window, nullptr);
    ReportList* list = window->List();
    EXPECT_EQ(window->FilterField()->GetHint(), wxS("Filter: words the name must hold"));
    auto cells = [list](long row) {
        std::string text;
        for (int column = 4; column < list->GetColumnCount(); ++column) {
            text += std::string(list->GetItemText(row, column).utf8_str()) + "|";
        }
        return text;
    };
    ASSERT_EQ(Rows(list)[2], "removed b.c -1");
    ASSERT_EQ(Rows(list)[3], "added c.c +1");
    EXPECT_EQ(cells(2), "|-7||-1||-1||0||0.00|");
    EXPECT_EQ(cells(3), "7|+7|1|+1|1|+1|0|0|0.00||");
    wxListEvent open(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    open.m_itemIndex = 2;
    open.SetEventObject(list);
    wxTEST_DIALOG(list->GetEventHandler()->ProcessEvent(open), ExpectMessage(m_dir + "/src/b.c is not on disk any more"));
}

// Project > Compare with folder counts the folder with the Add's masks.
TEST_F(CompareTest, ComparesWithAFolder) {
    Write("src/a.c", "int a;\n");
    Write("src/b.h", "int b;\n");
    Write("old/a.c", "int a;\nint more;\n");
    Write("old/b.h", "int b;\n");
    Write("old/notes.txt", "not a source\n");
    MakeFrame(Added(m_dir, {"src"}));
    m_choosers.Expect("Compare with folder", Added(m_dir, {"old"}));
    RunCommand(m_frame, m_frame->CMD_COMPARE_FOLDER);
    Settle();
    CompareWindow* window = nullptr;
    for (wxWindow* w : m_frame->GetChildren()) {
        if (auto* found = dynamic_cast<CompareWindow*>(w)) window = found;
    }
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::string(window->GetTitle().utf8_str()), "Compare: old");
    EXPECT_EQ(Rows(window->List()), (std::vector<std::string>{"changed . -1", "changed a.c -1", "same b.h 0"}));
}

TEST_F(CompareTest, TheWindowShowsSortsNarrowsAndSaves) {
    MakeProjects();
    CompareWindow* window = Compare();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::string(window->GetTitle().utf8_str()), "Compare: p.qvp");
    ReportList* list = window->List();
    // Name order first: the base, then the names.
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"changed . +1", "changed a.c +1", "removed b.c -1",
                                                     "added c.c +1", "same same.c 0"}));
    EXPECT_EQ(std::string(window->GetStatusBar()->GetStatusText().utf8_str()),
              "5 rows: 1 added, 1 removed, 2 changed, 1 same");
    // Added rows green, removed rows red, the rest black.
    EXPECT_EQ(list->GetItemTextColour(3), wxColour(0x1a, 0x7f, 0x37));
    EXPECT_EQ(list->GetItemTextColour(2), wxColour(0xc0, 0x1c, 0x28));
    EXPECT_EQ(list->GetItemTextColour(1), *wxBLACK);

    // A click on Status sorts by it, a second reverses it.
    SendListEvent(list, wxEVT_LIST_COL_CLICK, 1, -1, 0);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"added c.c +1", "changed . +1", "changed a.c +1",
                                                     "removed b.c -1", "same same.c 0"}));
    SendListEvent(list, wxEVT_LIST_COL_CLICK, 1, -1, 0);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"same same.c 0", "removed b.c -1", "changed a.c +1",
                                                     "changed . +1", "added c.c +1"}));
    EXPECT_TRUE(list->SortDescending());
    SendListEvent(list, wxEVT_LIST_COL_CLICK, 3, -1, 0);  // Name, ascending again

    window->ChangedOnly()->SetValue(true);
    wxCommandEvent check(wxEVT_CHECKBOX, window->ChangedOnly()->GetId());
    check.SetEventObject(window->ChangedOnly());
    check.SetInt(1);
    window->ChangedOnly()->GetEventHandler()->ProcessEvent(check);
    EXPECT_EQ(list->GetItemCount(), 4);

    // "Save as CSV..." writes the rows shown, as quorvel-cli does.
    m_choosers.Expect("Save as CSV", Chosen(m_dir + "/changes.csv"));
    wxWindow* save = window->FindWindowByLabel(wxS("Save as CSV..."));
    ASSERT_NE(save, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, save->GetId());
    click.SetEventObject(save);
    save->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(ReadFileBytes(m_dir + "/changes.csv"),
              "index,name,type,status,size,size_delta,loc,loc_delta,lloc,lloc_delta,comml,comml_delta,ratio,"
              "ratio_old\r\n"
              "1,.,DIR,changed,37,16,4,1,4,1,1,1,0.25,0.00\r\n"
              "2,a.c,FILE,changed,23,16,2,1,2,1,1,1,0.50,0.00\r\n"
              "3,b.c,FILE,removed,0,-7,0,-1,0,-1,0,0,0.00,0.00\r\n"
              "4,c.c,FILE,added,7,7,1,1,1,1,0,0,0.00,0.00\r\n");
    bool saved = true;
    wxTEST_DIALOG(saved = window->SaveCsv(wxString::FromUTF8(m_dir + "/no/such/folder/x.csv")),
                  ExpectMessage("Cannot save " + m_dir + "/no/such/folder/x.csv"));
    EXPECT_FALSE(saved);
    // A FIFO is refused at once rather than waited on for a reader.
    ASSERT_EQ(mkfifo((m_dir + "/pipe.csv").c_str(), 0600), 0);
    wxTEST_DIALOG(saved = window->SaveCsv(wxString::FromUTF8(m_dir + "/pipe.csv")),
                  ExpectMessage("Cannot save " + m_dir + "/pipe.csv:\nnot a regular file"));
    EXPECT_FALSE(saved);
}

// A chain of single folders is listed folder by folder: each its own row,
// reversed with the rest, found by the filter and saved one by one.
TEST_F(CompareTest, EveryFolderOfAChainIsARow) {
    Write("src/deep/er/est/x.c", "int x;\n");
    Write("src/top.c", "int t;\n");
    SaveSource();
    Write("src/deep/er/est/x.c", "int x;\nint y;\n");
    NewOfSource();
    CompareWindow* window = Compare();
    ASSERT_NE(window, nullptr);
    ReportList* list = window->List();
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"changed . +1", "changed deep +1", "changed deep/er +1",
                                                     "changed deep/er/est +1", "changed deep/er/est/x.c +1",
                                                     "same top.c 0"}));
    EXPECT_EQ(std::string(window->GetStatusBar()->GetStatusText().utf8_str()),
              "6 rows: 0 added, 0 removed, 5 changed, 1 same");
    SendListEvent(list, wxEVT_LIST_COL_CLICK, 3, -1, 0);  // Name, descending
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"same top.c 0", "changed deep/er/est/x.c +1",
                                                     "changed deep/er/est +1", "changed deep/er +1", "changed deep +1",
                                                     "changed . +1"}));
    window->FilterField()->SetValue(wxS("er/e"));
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"changed deep/er/est/x.c +1", "changed deep/er/est +1"}));
    EXPECT_EQ(std::string(window->GetStatusBar()->GetStatusText(1).utf8_str()), "2 of 6 rows shown");
    ASSERT_TRUE(window->SaveCsv(wxString::FromUTF8(m_dir + "/chain.csv")));
    EXPECT_EQ(ReadFileBytes(m_dir + "/chain.csv"),
              "index,name,type,status,size,size_delta,loc,loc_delta,lloc,lloc_delta,comml,comml_delta,ratio,"
              "ratio_old\r\n"
              "1,deep/er/est/x.c,FILE,changed,14,7,2,1,2,1,0,0,0.00,0.00\r\n"
              "2,deep/er/est,DIR,changed,14,7,2,1,2,1,0,0,0.00,0.00\r\n");
}

// The window holds the comparison made when it opened: a New project (and
// the old project's nodes freed) leaves it whole; it closes at any time.
// While Changed only or a filter hides rows, the second status field says
// how many are shown; Ctrl+W closes the window.
TEST_F(CompareTest, TheStatusCountsTheRowsShownAndCtrlWCloses) {
    MakeProjects();
    CompareWindow* window = Compare();
    ASSERT_NE(window, nullptr);
    wxStatusBar* status = window->GetStatusBar();
    ASSERT_EQ(status->GetFieldsCount(), 2);
    EXPECT_EQ(status->GetStatusText(1), wxString());
    window->ChangedOnly()->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, window->ChangedOnly()->GetId());
    tick.SetInt(1);
    tick.SetEventObject(window->ChangedOnly());
    window->ChangedOnly()->GetEventHandler()->ProcessEvent(tick);
    const long shown = window->List()->GetItemCount();
    EXPECT_EQ(status->GetStatusText(1).utf8_str().data(),
              std::to_string(shown) + " of " + std::to_string(window->List()->Source()->RowCount()) + " rows shown");
    EXPECT_LT(static_cast<size_t>(shown), window->List()->Source()->RowCount());
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = 'W';
    key.m_controlDown = true;
    key.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(key);
    Settle();
    for (wxWindow* w : m_frame->GetChildren()) EXPECT_EQ(dynamic_cast<CompareWindow*>(w), nullptr);
}

TEST_F(CompareTest, TheWindowOutlivesTheProject) {
    MakeProjects();
    CompareWindow* window = Compare();
    ASSERT_NE(window, nullptr);
    m_choosers.Expect("Add files or directory", Cancelled());
    RunCommand(m_frame, TOOL_NEW);
    Settle();
    EXPECT_EQ(window->List()->GetItemCount(), 5);
    EXPECT_EQ(std::string(window->List()->GetItemText(1, 3).utf8_str()), "a.c");
    window->Close(true);
    Settle();
    // A second comparison, of an empty project: every old row removed.
    window = Compare();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Rows(window->List()), (std::vector<std::string>{"removed . -3", "removed a.c -1", "removed b.c -1",
                                                               "removed same.c -1"}));
}

// A project file that cannot be read completely gives a message and no
// window.
TEST_F(CompareTest, ADamagedProjectGivesNoComparison) {
    MakeProjects();
    Write("bad.qvp", "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"TYPE\":1},\n  \"ITEM\":{\"NAME\":@}}");
    CompareWindow* window = nullptr;
    wxTEST_DIALOG(window = m_frame->CompareWithProjectFile(wxString::FromUTF8(m_dir + "/bad.qvp")),
                  ExpectMessage("is damaged at byte 53; 1 file loaded.\nNo comparison was made."));
    EXPECT_EQ(window, nullptr);
    wxTEST_DIALOG(window = m_frame->CompareWithProjectFile(wxString::FromUTF8(m_dir + "/none.qvp")),
                  ExpectMessage("Cannot open project '" + m_dir + "/none.qvp': No such file or directory"));
    EXPECT_EQ(window, nullptr);
}

// A comparison with a folder has a Functions button: the functions of both
// sides, as quorvel-cli --functions --compare prints them.
TEST_F(CompareTest, FunctionsOfAComparisonWithAFolder) {
    Write("old/a.c", "int f(int x) { return x; }\nint gone(void) { return 0; }\n");
    Write("new/a.c", "int f(int x) { if (x) return 1; return x; }\nint came(void) { return 0; }\n");
    MakeFrame(Added(m_dir, {"new"}));
    m_frame->SetUpdateProgressDelay(0);
    CompareWindow* window = m_frame->CompareWithFolder(PathToText((m_dir + "/old").c_str()));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->FunctionsButton()->IsShown());
    wxCommandEvent press(wxEVT_BUTTON, window->FunctionsButton()->GetId());
    press.SetEventObject(window->FunctionsButton());
    window->FunctionsButton()->GetEventHandler()->ProcessEvent(press);
    Settle();
    FunctionCompareWindow* functions = nullptr;
    for (wxWindow* w : m_frame->GetChildren()) {
        if (auto* f = dynamic_cast<FunctionCompareWindow*>(w)) functions = f;
    }
    ASSERT_NE(functions, nullptr);
    EXPECT_EQ(functions->GetTitle(), wxS("Compare functions: old"));
    EXPECT_EQ(std::string(functions->GetStatusBar()->GetStatusText(0).utf8_str()),
              "3 functions: 1 added, 1 removed, 1 changed, 0 same");
    const std::string csv = m_dir + "/f.csv", cli = m_dir + "/cli.csv";
    ASSERT_TRUE(functions->SaveCsv(PathToText(csv.c_str())));
    const std::string line = std::string(QUORVEL_CLI) + " --functions --compare '" + m_dir + "/old' --format csv '" +
                             m_dir + "/new' > '" + cli + "'";
    ASSERT_EQ(WEXITSTATUS(system(line.c_str())), 0);
    EXPECT_EQ(ReadFileBytes(csv), ReadFileBytes(cli));
    functions->ChangedOnly()->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, functions->ChangedOnly()->GetId());
    tick.SetEventObject(functions->ChangedOnly());
    functions->ChangedOnly()->GetEventHandler()->ProcessEvent(tick);
    EXPECT_EQ(functions->List()->GetItemCount(), 3);
    // Enter opens a function of the new side at its line, a removed one's
    // file as it is.
    std::vector<std::string> ran;
    std::string opened;
    SetEditorHook([&ran](const std::vector<std::string>& argv) { ran = argv; });
    SetOpenerHook([&opened](const char* path) { opened = path; });
    setenv("QUORVEL_EDITOR", "ed %l %f", 1);
    for (long item = 0; item < functions->List()->GetItemCount(); ++item) functions->OpenRow(item);
    unsetenv("QUORVEL_EDITOR");
    SetEditorHook(nullptr);
    SetOpenerHook(nullptr);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0], "ed");
    EXPECT_EQ(ran[2].compare(0, m_dir.size() + 5, m_dir + "/new/"), 0) << ran[2];
    EXPECT_EQ(opened.compare(0, m_dir.size() + 5, m_dir + "/old/"), 0) << opened;
    functions->Close(true);
    // Export report: the rows that changed, as quorvel-cli --changed prints them.
    const std::string page = m_dir + "/page.html", changed = m_dir + "/changed.json";
    ASSERT_TRUE(window->ExportReport(PathToText(page.c_str())));
    const std::string changedLine = std::string(QUORVEL_CLI) + " --compare '" + m_dir + "/old' --changed --format json '" +
                                    m_dir + "/new' > '" + changed + "'";
    ASSERT_EQ(WEXITSTATUS(system(changedLine.c_str())), 0);
    EXPECT_EQ(PageBlock(ReadFileBytes(page), "quorvel-changes"), ReadFileBytes(changed));
    window->Close(true);
}

}  // namespace
