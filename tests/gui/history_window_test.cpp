// Project > History: enabled for a project in a git work tree, the dialog
// answered through its hook, the chart's points, measure and pictures, and
// a point double-clicked compared with the project.
#include <sstream>

#include <wx/menu.h>
#include <wx/tooltip.h>
#include <wx/statusbr.h>

#include "gui/compare/compare_window.h"
#include "gui/common/path_text.h"
#include "gui/common/progress_window.h"
#include "gui/history/history_dialog.h"
#include "gui/history/history_window.h"
#include "model/tree_sort.h"
#include "tests/gui/gui_support.h"
#include "tests/support/git_repo.h"

namespace {

class HistoryTest : public GuiTest {
protected:
    // repo/ with two tagged commits and one more in between; the work tree
    // holds a change not committed.
    void MakeRepository() {
        const std::string repo = m_dir + "/repo";
        Write("repo/src/a.c", "int a;\n");
        Git(repo, "init -q");
        CommitAll(repo, "one", 0);
        Git(repo, "tag v1");
        Write("repo/src/b.c", "int b; // bee\n");
        CommitAll(repo, "two", 1);
        Write("repo/src/c.c", "int c;\nint cc;\n");
        CommitAll(repo, "three", 2);
        Git(repo, "tag v2");
        Write("repo/src/a.c", "int a;\nint more;\n");
    }
    bool HistoryEnabled() {
        m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        Settle();
        wxMenuItem* item = m_frame->GetMenuBar()->FindItem(m_frame->CMD_HISTORY);
        return item != nullptr && item->IsEnabled();
    }
    template <typename T>
    T* Child() {
        for (wxWindow* w : m_frame->GetChildren()) {
            if (auto* window = dynamic_cast<T*>(w)) return window;
        }
        return nullptr;
    }
    // Answers History's dialog with the range or list `range` and runs
    // it; the window it opened, or null.
    HistoryWindow* ChartRange(const wxString& range) {
        SetHistoryDialogHook([range](HistoryDialog* dialog) {
            dialog->RangeText()->SetValue(range);
            return true;
        });
        RunCommand(m_frame, m_frame->CMD_HISTORY);
        Settle();
        return Child<HistoryWindow>();
    }
    void TearDown() override {
        SetHistoryDialogHook(nullptr);
        SetProgressHook(nullptr);
        GuiTest::TearDown();
    }
};

TEST_F(HistoryTest, ChartsTheRevisionsAndComparesOne) {
    MakeRepository();
    MakeFrame(Added(m_dir, {"repo"}));
    EXPECT_TRUE(HistoryEnabled());
    SetHistoryDialogHook([](HistoryDialog* dialog) {
        EXPECT_EQ(dialog->GetTitle(), wxS("History of src"));
        dialog->RangeText()->SetValue(wxS("v1.."));
        dialog->MeasureChoice()->SetSelection(1);  // LLOC
        EXPECT_TRUE(dialog->Range()->GetValue());
        return true;
    });
    RunCommand(m_frame, m_frame->CMD_HISTORY);
    Settle();
    HistoryWindow* window = Child<HistoryWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), wxS("History - src"));
    // The chart's text is no smaller than the list's.
    HistoryCanvas* canvas = window->Canvas();
    EXPECT_GE(canvas->Layout().textScale, 1.0);
    ASSERT_EQ(canvas->Rows().size(), 3u);  // v1, the commit between, v2; one folder
    EXPECT_EQ(canvas->Rows()[0].path, m_dir + "/repo/src");  // the base: the deepest folder of every file
    EXPECT_EQ(canvas->Rows()[0].rev, "v1");
    EXPECT_EQ(canvas->Rows()[2].rev, "v2");
    EXPECT_EQ(canvas->Rows()[2].files, 3u);
    EXPECT_EQ(canvas->Rows()[2].lloc, 4u);
    EXPECT_EQ(canvas->ShownMeasure(), Measure::Lloc);
    EXPECT_EQ(canvas->Layout().title.compare(0, 16, "LLOC by revision"), 0);

    // Hovering a point shows its values.
    const ChartPoint last = canvas->Layout().lines[0].points[2];
    canvas->Hover(wxPoint(static_cast<int>(last.x) + 2, static_cast<int>(last.y) - 1));
    EXPECT_TRUE(window->GetStatusBar()->GetStatusText().StartsWith(wxS("v2  2022-01-03T00:00:00Z")))
        << window->GetStatusBar()->GetStatusText();
    ASSERT_NE(canvas->GetToolTip(), nullptr);
    EXPECT_TRUE(canvas->GetToolTip()->GetTip().Contains(wxS("LLOC: 4")));
    // The charted value comes first, right after the path.
    EXPECT_TRUE(canvas->GetToolTip()->GetTip().Contains(wxS("/repo/src\nLLOC: 4\nFiles: 3")))
        << canvas->GetToolTip()->GetTip();

    // Another measure.
    window->MeasureChoice()->SetSelection(4);
    wxCommandEvent choice(wxEVT_CHOICE, window->MeasureChoice()->GetId());
    choice.SetEventObject(window->MeasureChoice());
    window->MeasureChoice()->GetEventHandler()->ProcessEvent(choice);
    EXPECT_EQ(canvas->ShownMeasure(), Measure::Files);

    // Pictures.
    ASSERT_TRUE(window->SavePicture(wxString::FromUTF8(m_dir + "/h.svg")));
    ASSERT_TRUE(window->SavePicture(wxString::FromUTF8(m_dir + "/h.png")));
    EXPECT_NE(ReadFileBytes(m_dir + "/h.svg").find("Files by revision"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(m_dir + "/h.png").compare(0, 4, "\x89PNG"), 0);

    // A double-click on v1's point: the work tree compared with v1.
    const ChartPoint first = canvas->Layout().lines[0].points[0];
    canvas->Open(wxPoint(static_cast<int>(first.x), static_cast<int>(first.y)));
    Settle();
    CompareWindow* compare = Child<CompareWindow>();
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(std::string(compare->GetTitle().utf8_str()), "Compare: v1");
    std::vector<std::string> statuses;
    for (long i = 0; i < compare->List()->GetItemCount(); ++i) {
        statuses.push_back(std::string(compare->List()->GetItemText(i, 1).utf8_str()) + " " +
                           std::string(compare->List()->GetItemText(i, 3).utf8_str()));
    }
    EXPECT_EQ(statuses, (std::vector<std::string>{"changed .", "changed a.c", "added b.c", "added c.c"}));
}

TEST_F(HistoryTest, DisabledOutsideAWorkTreeAndCancelled) {
    Write("plain/a.c", "int a;\n");
    MakeFrame(Added(m_dir, {"plain"}));
    EXPECT_FALSE(HistoryEnabled());
    MakeRepository();
    m_choosers.Expect("Add files or directory", Added(m_dir, {"repo"}));
    RunCommand(m_frame, TOOL_NEW);
    EXPECT_TRUE(HistoryEnabled());
    bool asked = false;
    SetHistoryDialogHook([&asked](HistoryDialog*) {
        asked = true;
        return false;
    });
    RunCommand(m_frame, m_frame->CMD_HISTORY);
    Settle();
    EXPECT_TRUE(asked);
    EXPECT_EQ(Child<HistoryWindow>(), nullptr);
}

// The chart counts what the Add counted: every mask of the Add's filter,
// the same numbers as quorvel-cli --history.
TEST_F(HistoryTest, TheChartCountsWhatTheCommandLineCounts) {
    const std::string repo = m_dir + "/repo";
    Write("repo/src/a.c", "int a;\n");
    Write("repo/src/a.h", "int a(void);\n// h\n");
    Write("repo/src/b.cpp", "int b;\nint bb;\n");
    Write("repo/src/notes.txt", "not counted\n");
    Git(repo, "init -q");
    CommitAll(repo, "one", 0);
    Git(repo, "tag v1");
    Write("repo/src/sub/c.h", "#define C 1\n");
    CommitAll(repo, "two", 1);
    MakeFrame(Added(m_dir, {"repo"}));
    HistoryWindow* window = ChartRange(wxS("v1.."));
    ASSERT_NE(window, nullptr);
    std::string chart;
    for (const HistoryRow& row : window->Canvas()->Rows()) {
        chart += row.rev.substr(0, 2) + " " + std::to_string(row.files) + " " + std::to_string(row.loc) + "\n";
    }
    const std::string cli = m_dir + "/cli.csv";
    ASSERT_EQ(system((std::string(QUORVEL_CLI) + " --history v1.. --format csv " + ShellQuote(repo + "/src") + " > " +
                      ShellQuote(cli)).c_str()),
              0);
    std::string expected;
    std::istringstream lines(ReadFileBytes(cli));
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
        ASSERT_GE(cells.size(), 7u) << line;
        expected += cells[0].substr(0, 2) + " " + cells[4] + " " + cells[6] + "\n";
    }
    EXPECT_EQ(chart, expected);
    EXPECT_EQ(window->Canvas()->Rows().back().files, 4u) << "a.c, a.h, b.cpp and sub/c.h";
    // Export report: the rows as quorvel-cli --history --format json prints them.
    const std::string page = m_dir + "/page.html", json = m_dir + "/cli.json";
    ASSERT_TRUE(window->ExportReport(PathToText(page.c_str())));
    ASSERT_EQ(system((std::string(QUORVEL_CLI) + " --history v1.. --format json " + ShellQuote(repo + "/src") + " > " +
                      ShellQuote(json)).c_str()),
              0);
    EXPECT_EQ(PageBlock(ReadFileBytes(page), "quorvel-history"), ReadFileBytes(json));
}

// Stop keeps the revisions counted so far, the oldest, and the window says
// where it stopped.
TEST_F(HistoryTest, StopKeepsTheRevisionsCounted) {
    MakeRepository();
    MakeFrame(Added(m_dir, {"repo"}));
    m_frame->SetUpdateProgressDelay(0);
    SetProgressHook([](wxProgressDialog* window) {
        if (window->GetMessage().StartsWith(wxS("Revision 3 of 3"))) window->Close();
    });
    HistoryWindow* window = ChartRange(wxS("v1.."));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Canvas()->Rows().size(), 2u);
    EXPECT_EQ(window->Canvas()->Rows()[0].rev, "v1");
    EXPECT_EQ(window->GetStatusBar()->GetStatusText(), wxS("Stopped after 2 of 3 revisions"));

    // Stop in the comparison of a point says so and shows nothing.
    SetProgressHook([](wxProgressDialog* progress) { progress->Close(); });
    const ChartPoint first = window->Canvas()->Layout().lines[0].points[0];
    wxTEST_DIALOG(window->Canvas()->Open(wxPoint(static_cast<int>(first.x), static_cast<int>(first.y))),
                  ExpectMessage("Stopped: no comparison was made."));
    Settle();
    EXPECT_EQ(Child<CompareWindow>(), nullptr);
}

// The counting shows its progress window, and closing it stops: no chart.
TEST_F(HistoryTest, StoppedWhileCounting) {
    MakeRepository();
    MakeFrame(Added(m_dir, {"repo"}));
    m_frame->SetUpdateProgressDelay(0);
    int shown = 0;
    SetProgressHook([&shown](wxProgressDialog* window) {
        EXPECT_EQ(window->GetTitle(), wxS("History Progress"));
        if (++shown == 1) window->Close();
    });
    SetHistoryDialogHook([](HistoryDialog* dialog) {
        dialog->RangeText()->SetValue(wxS("v1.."));
        return true;
    });
    RunCommand(m_frame, m_frame->CMD_HISTORY);
    Settle();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Child<HistoryWindow>(), nullptr);
    EXPECT_FALSE(m_frame->IsRunningCommand());
}

TEST_F(HistoryTest, TheDialogNamesTheRevisions) {
    MakeRepository();
    MakeFrame(Added(m_dir, {"repo"}));
    struct Case {
        const char* what;                  // the way picked
        std::function<void(HistoryDialog*)> answer;
        std::vector<std::string> revs;     // the chart's revisions
    } cases[] = {
        {"last 2", [](HistoryDialog* d) { d->LastCommits()->SetValue(true); d->Count()->SetValue(2); }, {"", "v2"}},
        {"tags", [](HistoryDialog* d) { d->Pattern()->SetValue(wxS("v*")); }, {"v1", "v2"}},
        {"list", [](HistoryDialog* d) { d->RangeText()->SetValue(wxS("v2,v1")); }, {"v1", "v2"}},
    };
    for (const Case& c : cases) {
        SetHistoryDialogHook([&c](HistoryDialog* dialog) {
            c.answer(dialog);
            return true;
        });
        RunCommand(m_frame, m_frame->CMD_HISTORY);
        Settle();
        HistoryWindow* window = Child<HistoryWindow>();
        ASSERT_NE(window, nullptr) << c.what;
        std::vector<std::string> revs;
        for (const HistoryRow& row : window->Canvas()->Rows()) revs.push_back(row.rev.size() == 12 ? "" : row.rev);
        EXPECT_EQ(revs, c.revs) << c.what;
        window->Destroy();
        Settle();
    }
}

// A chart of a measure of functions reads the revisions' functions; its
// window offers the measures of functions too. A chart of counts offers
// them not (it read none).
TEST_F(HistoryTest, ChartsTheFunctionsWhenAskedFor) {
    MakeRepository();
    Write("repo/src/f.c", "int f(int a) { if (a) return 1; return a ? 2 : 3; }\n");
    CommitAll(m_dir + "/repo", "four", 3);
    MakeFrame(Added(m_dir, {"repo"}));
    SetHistoryDialogHook([](HistoryDialog* dialog) {
        EXPECT_EQ(dialog->MeasureChoice()->GetCount(), 12u);
        dialog->RangeText()->SetValue(wxS("v1.."));
        dialog->MeasureChoice()->SetSelection(7);  // CCN Max
        return true;
    });
    RunCommand(m_frame, m_frame->CMD_HISTORY);
    Settle();
    HistoryWindow* window = Child<HistoryWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->MeasureChoice()->GetCount(), 12u);
    EXPECT_EQ(window->MeasureChoice()->GetStringSelection(), wxS("CCN Max"));
    window->Close(true);
    Settle();
    SetHistoryDialogHook([](HistoryDialog* dialog) {
        EXPECT_EQ(dialog->MeasureChoice()->GetStringSelection(), wxS("CCN Max"));  // as last time
        dialog->MeasureChoice()->SetSelection(0);                                  // LOC
        return true;
    });
    RunCommand(m_frame, m_frame->CMD_HISTORY);
    Settle();
    HistoryWindow* counts = Child<HistoryWindow>();
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->MeasureChoice()->GetCount(), 6u);
    counts->Close(true);
}

}  // namespace
