// The Functions window: the functions of the project's files (or of the
// selected rows'), filtered by words and by a limit, sorted by a click on
// a header, saved as quorvel-cli's CSV, copied, opened, closed by a key.
#include <cstdlib>
#include <map>
#include <sys/wait.h>

#include <wx/statusbr.h>

#include "gui/functions/functions_window.h"
#include "gui/common/file_opener.h"
#include "gui/common/list_copy.h"
#include "gui/common/path_text.h"
#include "gui/common/window_fit.h"
#include "gui/list/stat_list_ctrl.h"
#include "tests/gui/gui_support.h"
#include "tests/support/scratch_dir.h"

namespace {

class FunctionsTest : public GuiTest {
protected:
    // A project of src/: two files with functions, one header without.
    void MakeProject() {
        Write("src/a.c",
              "// Returns zero.\n"
              "int simple(void) { return 0; }\n"
              "int branchy(int a, int b) {\n"
              "  if (a && b) return 1;\n"
              "  if (a || b) return 2;\n"
              "  return a ? 3 : 4;\n"
              "}\n");
        Write("src/lib/b.cpp", "namespace n { int helper(int x) { while (x) x--; return x; } }\n");
        Write("src/lib/none.h", "int declared(void);\n");
        MakeFrame(Added(m_dir, {"src"}));
    }
    FunctionsWindow* Open() {
        m_frame->SetUpdateProgressDelay(0);
        FunctionsWindow* window = m_frame->ShowFunctions();
        Settle();
        return window;
    }
    static std::vector<std::string> Rows(ReportList* list) {
        std::vector<std::string> rows;
        for (long i = 0; i < list->GetItemCount(); ++i) {
            std::string row;
            for (int column : {0, 3, 6}) row += (row.empty() ? "" : " ") + std::string(list->GetItemText(i, column).utf8_str());
            rows.push_back(row);
        }
        return rows;
    }
    static std::string Status(FunctionsWindow* window) {
        return std::string(window->GetStatusBar()->GetStatusText(0).utf8_str());
    }
};

TEST_F(FunctionsTest, ListsFiltersAndSorts) {
    MakeProject();
    FunctionsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), wxS("Functions"));
    ReportList* list = window->List();
    // Files relative to the project's deepest folder, in list order, then by line.
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"a.c simple 1", "a.c branchy 6", "lib/b.cpp n::helper 2"}));
    EXPECT_EQ(Status(window), "3 functions, 0 over 15, shown 3");
    // CCN: largest first, then the other way.
    list->SortByColumn(6);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"a.c branchy 6", "lib/b.cpp n::helper 2", "a.c simple 1"}));
    list->SortByColumn(6);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"a.c simple 1", "lib/b.cpp n::helper 2", "a.c branchy 6"}));
    list->SortByColumn(3);
    EXPECT_EQ(Rows(list).front(), "a.c branchy 6");
    // Every list keeps a column's last direction: CCN comes back ascending.
    list->SortByColumn(6);
    EXPECT_FALSE(list->SortDescending());
    EXPECT_EQ(Rows(list).front(), "a.c simple 1");
    list->SortByColumn(3);
    // Words in the file or the name; the limit.
    window->FilterField()->SetValue(wxS("lib"));
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"lib/b.cpp n::helper 2"}));
    window->FilterField()->SetValue(wxS("simple"));
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"a.c simple 1"}));
    window->FilterField()->SetValue(wxString());
    window->LimitField()->SetValue(1);
    window->OverOnly()->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, window->OverOnly()->GetId());
    tick.SetEventObject(window->OverOnly());
    window->OverOnly()->GetEventHandler()->ProcessEvent(tick);
    EXPECT_EQ(Rows(list).size(), 2u);
    EXPECT_EQ(Status(window), "3 functions, 2 over 1, shown 2");
    // Undocumented only: simple has a comment above it.
    window->OverOnly()->SetValue(false);
    window->UndocumentedOnly()->SetValue(true);
    wxCommandEvent undocumented(wxEVT_CHECKBOX, window->UndocumentedOnly()->GetId());
    undocumented.SetEventObject(window->UndocumentedOnly());
    window->UndocumentedOnly()->GetEventHandler()->ProcessEvent(undocumented);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"a.c branchy 6", "lib/b.cpp n::helper 2"}));
    // The CogC column's header says what it counts.
    wxWindow* header = list->HeaderWindow();
    ASSERT_NE(header, nullptr);
    int left = 0;
    for (int c = 0; c < 10; ++c) left += list->GetColumnWidth(c);
    wxMouseEvent motion(wxEVT_MOTION);
    motion.m_x = left + list->GetColumnWidth(10) / 2;
    motion.SetEventObject(header);
    header->GetEventHandler()->ProcessEvent(motion);
    EXPECT_TRUE(header->GetToolTipText().StartsWith(wxS("CogC: cognitive complexity"))) << header->GetToolTipText();
    window->Close(true);
}

// Save as CSV writes what quorvel-cli --functions --format csv prints for
// the same files, in the order shown.
TEST_F(FunctionsTest, SavedCsvIsQuorvelClis) {
    MakeProject();
    FunctionsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    const std::string csv = m_dir + "/f.csv";
    ASSERT_TRUE(window->SaveCsv(PathToText(csv.c_str())));
    const std::string cli = m_dir + "/cli.csv";
    const std::string line = std::string(QUORVEL_CLI) + " --functions --format csv '" + m_dir + "/src' > '" + cli + "'";
    ASSERT_EQ(WEXITSTATUS(system(line.c_str())), 0);
    EXPECT_EQ(ReadFileBytes(csv), ReadFileBytes(cli));
    window->Close(true);
}

// Selected rows narrow it to their files, a folder to the files below it;
// Enter opens a function's file; Ctrl+C copies the selected rows; Escape
// closes the window.
TEST_F(FunctionsTest, SelectionOpeningCopyingAndClosing) {
    MakeProject();
    StatListCtrl* main = m_frame->List();
    for (long row = 0; row < main->GetItemCount(); ++row) {
        if (Cell(row, 1).size() >= 4 && Cell(row, 1).substr(Cell(row, 1).size() - 4) == "/lib") {
            main->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        }
    }
    EXPECT_EQ(m_frame->FunctionFilePaths(),
              (std::vector<std::string>{m_dir + "/src/lib/b.cpp", m_dir + "/src/lib/none.h"}));
    FunctionsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), wxS("Functions - lib")) << "it names what it lists";
    ReportList* list = window->List();
    ASSERT_EQ(list->GetItemCount(), 1);
    std::string opened;
    SetOpenerHook([&opened](const char* path) { opened = path; });
    wxListEvent open(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    open.m_itemIndex = 0;
    open.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(open);
    SetOpenerHook(nullptr);
    EXPECT_EQ(opened, m_dir + "/src/lib/b.cpp");
    // With an editor of the user's, at the function's line.
    std::vector<std::string> ran;
    SetEditorHook([&ran](const std::vector<std::string>& argv) { ran = argv; });
    setenv("QUORVEL_EDITOR", "my-editor --line %l %f", 1);
    list->GetEventHandler()->ProcessEvent(open);
    unsetenv("QUORVEL_EDITOR");
    SetEditorHook(nullptr);
    EXPECT_EQ(ran, (std::vector<std::string>{"my-editor", "--line", "1", m_dir + "/src/lib/b.cpp"}));
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    const std::string copied = std::string(SelectedRowsText(*list).utf8_str());
    EXPECT_EQ(copied.substr(0, copied.find('\n')),
              "File\tLine\tEnd\tFunction\tLength\tLLOC\tCCN\tCCN_Modified\tDepth\tParams\tCogC\tCommL\tDoc");
    EXPECT_NE(copied.find("lib/b.cpp\t1\t1\tn::helper\t1\t1\t2\t2\t0\t1"), std::string::npos) << copied;
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    window->GetEventHandler()->ProcessEvent(escape);
    Settle();
    bool open_ = false;
    for (wxWindow* w : m_frame->GetChildren()) open_ = open_ || dynamic_cast<FunctionsWindow*>(w) != nullptr;
    EXPECT_FALSE(open_);
}

// View > Function columns: each row's totals (a folder's of its files),
// sorted by a click like the other columns, read again when a file
// changes, and gone again with a sort by a column of them.
TEST_F(FunctionsTest, FunctionColumnsInTheMainList) {
    MakeProject();
    m_frame->SetUpdateProgressDelay(0);
    StatListCtrl* main = m_frame->List();
    ASSERT_EQ(main->GetColumnCount(), 7) << "off at the start";
    const int before = m_frame->GetSize().x;
    m_frame->GetMenuBar()->Check(m_frame->CMD_FUNCTION_COLUMNS, true);
    RunCommand(m_frame, m_frame->CMD_FUNCTION_COLUMNS);
    ASSERT_EQ(main->GetColumnCount(), 11);
    // The window widens for the four columns, within the screen.
    EXPECT_GE(m_frame->GetSize().x, before);
    EXPECT_LE(m_frame->GetSize().x, WorkAreaSize(m_frame).x);
    wxListItem title;
    title.SetMask(wxLIST_MASK_TEXT);
    main->GetColumn(9, title);
    EXPECT_EQ(title.GetText(), wxS("CCN Mean"));
    main->GetColumn(10, title);
    EXPECT_EQ(title.GetText(), wxS("CogC Max"));
    EXPECT_EQ(Cell(0, 10), "5") << "branchy: if 1, && 1, if 1, || 1, ?: 1";
    // Each row by name: Functions, CCN Max, CCN Mean.
    auto totals = [this]() {
        std::map<std::string, std::string> rows;
        for (long row = 0; row < m_frame->List()->GetItemCount(); ++row) {
            const std::string name = Cell(row, 1);
            if (name.compare(0, m_dir.size(), m_dir) != 0) continue;  // the folders above the project's
            rows[name.substr(m_dir.size())] = Cell(row, 7) + " " + Cell(row, 8) + " " + Cell(row, 9);
        }
        return rows;
    };
    std::map<std::string, std::string> expected = {
        {"/src", "3 6 3.00"},       {"/src/a.c", "2 6 3.50"},          {"/src/lib", "1 2 2.00"},
        {"/src/lib/b.cpp", "1 2 2.00"}, {"/src/lib/none.h", "0 0 0.00"},
    };
    for (const auto& row : expected) EXPECT_EQ(totals()[row.first], row.second) << row.first;

    SendListEvent(main, wxEVT_LIST_COL_CLICK, 8, -1, 0);  // "CCN Max": the largest first
    EXPECT_EQ(main->SortColumn(), PROJECT_COLUMN_CCN_MAX);
    EXPECT_EQ(Column(1).back(), m_dir + "/src/lib/none.h");
    EXPECT_EQ(Column(8).front(), "6");
    SendListEvent(main, wxEVT_LIST_COL_CLICK, 8, -1, 0);
    EXPECT_EQ(Column(8).front(), "0");

    Write("src/lib/none.h", "static int now(int x) { for (;;) if (x) return x; }\n");
    RunCommand(m_frame, TOOL_UPDATE);
    EXPECT_EQ(totals()["/src/lib/none.h"], "1 3 3.00");
    EXPECT_EQ(totals()["/src/lib"], "2 3 2.50");
    EXPECT_EQ(totals()["/src"], "4 6 3.00");

    // Export list writes the columns shown, after Comment Ratio; without
    // them, the bytes of before.
    ASSERT_TRUE(m_frame->ExportList(PathToText((m_dir + "/with.csv").c_str())));
    ASSERT_TRUE(m_frame->ExportList(PathToText((m_dir + "/with.json").c_str())));
    const std::string csv = ReadFileBytes(m_dir + "/with.csv"), json = ReadFileBytes(m_dir + "/with.json");
    EXPECT_EQ(csv.substr(0, csv.find('\r')),
              "#,Name,Size,LOC,LLOC,CommL,Comment Ratio,Functions,CCN Max,CCN Mean,CogC Max,Type");
    EXPECT_NE(csv.find("/src/lib/none.h,52,1,1,0,0.00,1,3,3.00,3,FILE"), std::string::npos) << csv;
    EXPECT_NE(json.find("\"ratio\": \"0.00\", \"functions\": 1, \"ccn_max\": 3, \"ccn_mean\": 3.00"),
              std::string::npos)
        << json;
    m_frame->GetMenuBar()->Check(m_frame->CMD_FUNCTION_COLUMNS, false);
    RunCommand(m_frame, m_frame->CMD_FUNCTION_COLUMNS);
    EXPECT_EQ(main->GetColumnCount(), 7);
    ASSERT_TRUE(m_frame->ExportList(PathToText((m_dir + "/without.csv").c_str())));
    const std::string plain = ReadFileBytes(m_dir + "/without.csv");
    EXPECT_EQ(plain.substr(0, plain.find('\r')), "#,Name,Size,LOC,LLOC,CommL,Comment Ratio,Type");
    EXPECT_EQ(main->SortColumn(), PROJECT_COLUMN_NAME) << "sorted by Name again";
    EXPECT_EQ(Column(1).back(), m_dir + "/src/lib/none.h");
}

// The functions read for the function columns serve the Functions window
// at once while the rows stay as they are (a file changed on disk since is
// not read again); an Update reads them again.
TEST_F(FunctionsTest, FunctionsReadOnceWhileTheRowsStay) {
    MakeProject();
    m_frame->SetUpdateProgressDelay(0);
    m_frame->GetMenuBar()->Check(m_frame->CMD_FUNCTION_COLUMNS, true);
    RunCommand(m_frame, m_frame->CMD_FUNCTION_COLUMNS);
    Write("src/lib/b.cpp", "namespace n { int renamed(int x) { return x; } }\n");
    FunctionsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Rows(window->List()).back(), "lib/b.cpp n::helper 2");
    window->Destroy();
    Settle();
    RunCommand(m_frame, TOOL_UPDATE);
    window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Rows(window->List()).back(), "lib/b.cpp n::renamed 1");
}

// File > Export report: the page's rows are quorvel-cli's JSON of the same
// folder, and its functions those of the project.
TEST_F(FunctionsTest, ExportedReportHoldsQuorvelClisRows) {
    MakeProject();
    m_frame->SetUpdateProgressDelay(0);
    const std::string page = m_dir + "/page.html", cli = m_dir + "/rows.json";
    ASSERT_TRUE(m_frame->ExportReport(PathToText(page.c_str())));
    ASSERT_EQ(WEXITSTATUS(system((std::string(QUORVEL_CLI) + " --format json '" + m_dir + "/src' > '" + cli + "'").c_str())), 0);
    EXPECT_EQ(PageBlock(ReadFileBytes(page), "quorvel-rows"), ReadFileBytes(cli));
    EXPECT_NE(ReadFileBytes(page).find("<h3>The 3 most complex by CCN</h3>"), std::string::npos);
    EXPECT_NE(ReadFileBytes(page).find("<h3>The 3 most complex by CogC</h3>"), std::string::npos);
}

}  // namespace
