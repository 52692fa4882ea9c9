// Adding files: CtrFileDir's delivery (walks, masks, order, cancelling,
// progress), the filters, the status line, Delete and Update, and the real
// folder-and-file dialog driven by simulated input.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <wx/uiaction.h>

#include "addfiles/ctr_dir_traverser_array.h"
#include "gui/addfiles/ctr_file_dir.h"
#include "gui/addfiles/folder_file_dialog.h"
#include "gui/app/file_types.h"
#include "gui/common/path_text.h"
#include "gui/common/progress_window.h"
#include "gui/list/stat_list_ctrl.h"
#include "tests/gui/gui_support.h"

namespace {

using Paths = std::vector<std::string>;

class AddFiles : public GuiTest {
protected:
    // Runs an add chooser answered with `outcome`; returns the delivered
    // paths and ShowModal's result.
    Paths Deliver(const ChooserOutcome& outcome, int* result = nullptr) {
        wxArrayString types, results;
        AppendFileTypes(&types, SourceFileTypes);
        m_choosers.Expect("Add files or directory", outcome);
        CtrFileDir chooser(nullptr, wxS("Add files or directory"),
                           CTRFD_FOLDERS | CTRFD_MULTIPLE | CTRFD_EXPAND_FOLDERS | CTRFD_PROGRESS, &results, &types,
                           nullptr, nullptr);
        int r = chooser.ShowModal();
        if (result != nullptr) *result = r;
        Paths paths;
        for (const wxString& p : results) paths.push_back(TextToPath(p));
        return paths;
    }
    static Paths Sorted(Paths p) {
        std::sort(p.begin(), p.end());
        return p;
    }
    std::string StatusText() {
        m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return m_frame->GetStatusBar()->GetStatusText(0).utf8_str().data();
    }
};

TEST_F(AddFiles, MasksCaseAndHiddenFolders) {
    for (const char* name : {"F/a.c", "F/b.cpp", "F/c.h", "F/d.txt", "F/X.H", "F/.hid/e.c", "F/sub/.f.c"}) Write(name, "x");
    std::string f = m_dir + "/F";
    EXPECT_EQ(Sorted(Deliver(Added(m_dir, {"F"}))), (Paths{f + "/a.c", f + "/b.cpp", f + "/c.h"}));
}

TEST_F(AddFiles, DeeperFilesFirstThenTwoFoldersThenTheChosenFile) {
    Write("one/sub/x.c", "x");
    Write("one/sub/deep/y.c", "x");
    Write("two/z.c", "x");
    Write("notes.txt", "x");
    int result = 0;
    Paths got = Deliver(Added(m_dir, {"one", "two"}, {"notes.txt"}), &result);
    EXPECT_EQ(got, (Paths{m_dir + "/one/sub/deep/y.c", m_dir + "/one/sub/x.c", m_dir + "/two/z.c", m_dir + "/notes.txt"}));
    EXPECT_EQ(result, wxID_OK);
}

TEST_F(AddFiles, OnlyFoldersCloseThroughCancel) {
    Write("one/a.c", "x");
    int result = 0;
    EXPECT_EQ(Deliver(Added(m_dir, {"one"}), &result), (Paths{m_dir + "/one/a.c"}));
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(AddFiles, CancellingDeliversNothingAndTheProgressWindowComesAndGoes) {
    Write("one/a.c", "x");
    wxArrayString types, results;
    AppendFileTypes(&types, SourceFileTypes);
    m_choosers.Expect("Add files or directory", Cancelled());
    auto* chooser = new CtrFileDir(nullptr, wxS("Add files or directory"), CTRFD_FOLDERS | CTRFD_MULTIPLE | CTRFD_EXPAND_FOLDERS | CTRFD_PROGRESS, &results, &types, nullptr, nullptr);
    EXPECT_EQ(chooser->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(results.IsEmpty());
    ASSERT_NE(chooser->ProgressWindow(), nullptr);
    EXPECT_EQ(chooser->ProgressWindow()->GetTitle(), wxS("Files Add Progress"));
    delete chooser;
    Settle();
    for (wxWindow* w : wxTopLevelWindows) EXPECT_NE(w->GetLabel(), wxS("Files Add Progress"));
}

TEST_F(AddFiles, FiltersAreMergedByDescription) {
    struct Case {
        std::vector<const char*> list;
        std::vector<const char*> filters;
    } cases[] = {
        {{"*.c", "c/c++ files", "*.cpp", "c/c++ files", "*.h", "c/c++ files"}, {"c/c++ files", "*.c;*.cpp;*.h"}},
        {{"*.c", "C", "*.h", "H", "*.cpp", "C"}, {"C", "*.c", "H", "*.h", "C", "*.cpp"}},
        {{"*.qvp", "Quorvel project files"}, {"Quorvel project files", "*.qvp"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        wxArrayString list, results;
        for (const char* s : c.list) list.Add(wxString::FromUTF8(s));
        CtrFileDir chooser(nullptr, wxS("t"), CTRFD_OPEN, &results, &list, nullptr, nullptr);
        std::vector<FileFilter> expected;
        for (size_t i = 0; i + 1 < c.filters.size(); i += 2) expected.push_back(FileFilter{c.filters[i], c.filters[i + 1]});
        EXPECT_EQ(chooser.Filters(), expected);
    }
}

TEST_F(AddFiles, TheSecondFilterIsUsedWhenChosen) {
    Write("F/a.c", "x");
    Write("F/b.h", "x");
    wxArrayString types, results;
    for (const char* s : {"*.c", "C files", "*.h", "Headers"}) types.Add(wxString::FromUTF8(s));
    ChooserOutcome outcome = Added(m_dir, {"F"});
    outcome.filterIndex = 2;
    m_choosers.Expect("Add", outcome);
    CtrFileDir chooser(nullptr, wxS("Add"), CTRFD_FOLDERS | CTRFD_MULTIPLE | CTRFD_EXPAND_FOLDERS | CTRFD_PROGRESS, &results, &types, nullptr, nullptr);
    chooser.ShowModal();
    ASSERT_EQ(results.GetCount(), 1u);
    EXPECT_EQ(TextToPath(results[0]), m_dir + "/F/b.h");
}

TEST_F(AddFiles, ProgressMessageKeepsTheEndOfLongPaths) {
    wxString forty(40, 'p'), fortyOne = wxS("q") + forty;
    EXPECT_EQ(ProgressMessage(forty), wxS("Add File: ") + forty);
    EXPECT_EQ(ProgressMessage(fortyOne), wxS("Add File: ...") + forty.Right(37));
    EXPECT_EQ(ProgressMessage(fortyOne).length(), 50u);
}

TEST_F(AddFiles, SaveChooserTakesOneFile) {
    wxArrayString types, results;
    AppendFileTypes(&types, ProjectFileTypes);
    m_choosers.Expect("Save project", Chosen(m_dir + "/p.qvp"));
    CtrFileDir chooser(nullptr, wxS("Save project"), CTRFD_SAVE | CTRFD_MULTIPLE, &results, &types, nullptr, nullptr);
    EXPECT_EQ(chooser.Style(), CTRFD_SAVE);
    EXPECT_EQ(chooser.ShowModal(), wxID_OK);
    ASSERT_EQ(m_choosers.Seen().size(), 1u);
    EXPECT_EQ(m_choosers.Seen()[0].style, CTRFD_SAVE);
    EXPECT_EQ(m_choosers.Seen()[0].defaultExtension, "qvp");
    EXPECT_EQ(results.GetCount(), 1u);
}

TEST_F(AddFiles, StatusLineDeleteAndUpdate) {
    Write("src/a.c", "int a;\n");
    Write("src/b.c", "int b;\n");
    MakeFrame();
    EXPECT_EQ(StatusText(), " Files in project:0");
    wxToolBar* tools = m_frame->GetToolBar();
    EXPECT_FALSE(tools->GetToolEnabled(TOOL_DELETE)) << "a cancelled start leaves the tools off";
    m_choosers.Expect("Add files or directory", Added(m_dir, {"src"}));
    RunCommand(m_frame, TOOL_ADD);
    long rows = m_frame->List()->GetItemCount();
    EXPECT_EQ(StatusText(), " Files in project:" + std::to_string(rows));
    EXPECT_TRUE(tools->GetToolEnabled(TOOL_DELETE));
    EXPECT_TRUE(tools->GetToolEnabled(TOOL_UPDATE));

    // A file that grew, and one that went.
    Write("src/a.c", "int a;\nint aa;\n");
    remove((m_dir + "/src/b.c").c_str());
    wxTEST_DIALOG(RunCommand(m_frame, TOOL_UPDATE),
                  ExpectMessage("1 file could not be read:\n" + m_dir + "/src/b.c: No such file or directory"));
    std::vector<std::string> names = Column(1);
    long a = std::find(names.begin(), names.end(), m_dir + "/src/a.c") - names.begin();
    long b = std::find(names.begin(), names.end(), m_dir + "/src/b.c") - names.begin();
    long src = std::find(names.begin(), names.end(), m_dir + "/src") - names.begin();
    EXPECT_EQ(Cell(a, 3), "2");
    EXPECT_EQ(Cell(b, 2), "0") << "a file gone from disk shows zeros";
    EXPECT_EQ(Cell(src, 2), "15");
    EXPECT_EQ(Cell(src, 3), "2");

    // Delete with nothing selected asks nothing; deleting everything turns
    // the tools off.
    RunCommand(m_frame, TOOL_DELETE);
    EXPECT_EQ(m_frame->List()->GetItemCount(), rows);
    for (long row = 0; row < rows; ++row) m_frame->List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(RunCommand(m_frame, TOOL_DELETE), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(m_frame->List()->GetItemCount(), 0);
    EXPECT_FALSE(tools->GetToolEnabled(TOOL_DELETE));
    EXPECT_FALSE(tools->GetToolEnabled(TOOL_UPDATE));
    EXPECT_EQ(StatusText(), " Files in project:0");
}

// The real folder-and-file dialog, with a folder and a file selected and
// "Add" clicked through the system's input.
TEST_F(AddFiles, RealDialogDeliversASelectedFolderAndFile) {
    Write("pick/lib/x.c", "x");
    Write("pick/lib/y.txt", "x");
    Write("pick/main.c", "x");
    Write("pick/other.c", "x");
    bool clicked = false;
    Paths got;
    int result = RunRealAddChooser(m_dir + "/pick", [&clicked](FolderFileDialog* dialog) {
        wxListBox* list = dialog->List();
        for (unsigned i = 0; i < list->GetCount(); ++i) {
            wxString row = list->GetString(i);
            if (row == wxS("lib/") || row == wxS("main.c")) list->SetSelection(static_cast<int>(i));
        }
        wxRect button = dialog->AddButton()->GetScreenRect();
        wxUIActionSimulator input;
        input.MouseMove(button.GetLeft() + button.GetWidth() / 2, button.GetTop() + button.GetHeight() / 2);
        input.MouseClick();
        clicked = true;
    }, &got);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(got, (Paths{m_dir + "/pick/lib/x.c", m_dir + "/pick/main.c"}));
}

// The chooser's "Exclude:" field and "Skip what git ignores" box: empty and
// off at first; a pattern that matches nothing keeps the dialog open with a
// word under the folder; what they say goes with the outcome, and the walk
// leaves it out (a folder left out is not entered).
// "Skip what git ignores" in another user's work tree, which git's
// safe.directory does not allow, adds nothing and says why: git's rules
// cannot be read there.
TEST_F(AddFiles, GitRulesThatCannotBeReadAddNothing) {
    if (geteuid() != 0) GTEST_SKIP() << "making another user's work tree needs root";
    Write("own/repo/a.c", "int a;\n");
    const std::string repo = m_dir + "/own/repo";
    const std::string home = m_dir + "/home";
    ASSERT_EQ(system(("git init -q '" + repo + "' && chown -R 12345:12345 '" + repo + "' && mkdir -p '" + home + "'")
                         .c_str()),
              0);
    // git's configuration is read from HOME: one that trusts no folder.
    const char* given = getenv("HOME");
    const bool hadHome = given != nullptr;
    const std::string keptHome = hadHome ? given : "";
    setenv("HOME", home.c_str(), 1);
    ChooserOutcome outcome = Added(m_dir + "/own", {"repo"});
    outcome.gitignore = true;
    Paths got;
    wxTEST_DIALOG(got = Deliver(outcome),
                  ExpectMessage("Cannot use git's ignore rules: '" + repo +
                                "' is owned by another user (git's safe.directory).\nNothing was added."));
    EXPECT_TRUE(got.empty());
    outcome.gitignore = false;
    EXPECT_EQ(Deliver(outcome), (Paths{repo + "/a.c"}));
    if (hadHome) {
        setenv("HOME", keptHome.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

TEST_F(AddFiles, TheExcludeFieldLeavesOutWhatItMatches) {
    Write("pick/src/a.c", "x");
    Write("pick/src/gen/g.c", "x");
    Write("pick/build/b.c", "x");
    Write("pick/src/x.pb.h", "x");
    // From a chooser's outcome (the real dialog's comes next).
    ChooserOutcome outcome = Added(m_dir, {"pick"});
    outcome.exclude = "src";
    EXPECT_EQ(Deliver(outcome), (Paths{m_dir + "/pick/build/b.c"}));

    bool empty = false, off = false, kept = false;
    wxString note;
    Paths got;
    int result = RunRealAddChooser(m_dir, [&](FolderFileDialog* dialog) {
        empty = dialog->ExcludeField()->GetValue().empty();
        off = !dialog->GitIgnoreBox()->GetValue();
        wxListBox* list = dialog->List();
        for (unsigned i = 0; i < list->GetCount(); ++i) {
            if (list->GetString(i) == wxS("pick/")) list->SetSelection(static_cast<int>(i));
        }
        auto pressAdd = [dialog]() {
            wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
            click.SetEventObject(dialog->AddButton());
            dialog->AddButton()->GetEventHandler()->ProcessEvent(click);
        };
        dialog->ExcludeField()->SetValue(wxS("build;/"));
        pressAdd();
        kept = dialog->IsShown();
        note = dialog->Note();
        dialog->ExcludeField()->SetValue(wxS("build;*.pb.h;src/gen/"));
        pressAdd();
    }, &got);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(off);
    EXPECT_TRUE(kept);
    EXPECT_EQ(note, wxS("Exclude: the pattern / matches nothing a walk meets."));
    EXPECT_EQ(result, wxID_CANCEL);  // only a folder was chosen
    EXPECT_EQ(got, (Paths{m_dir + "/pick/src/a.c"}));
    ForgetChooserChoices();
}

// The add chooser opens where the last Add walked, whatever folder a save
// or an export moved to since; "Compare with folder" confirms with
// "Compare".
TEST_F(AddFiles, TheChooserOpensWhereTheLastAddWalked) {
    Write("pick/a.c", "int a;\n");
    Write("elsewhere/x.txt", "x\n");
    MakeFrame(Added(m_dir + "/pick", {}, {"a.c"}));
    wxSetWorkingDirectory(PathToText((m_dir + "/elsewhere").c_str()));
    m_choosers.Expect("Add files or directory", Cancelled());
    m_frame->AddFiles();
    ASSERT_FALSE(m_choosers.Seen().empty());
    EXPECT_EQ(m_choosers.Seen().back().initialDir, m_dir + "/pick");
    EXPECT_EQ(m_choosers.Seen().back().confirmLabel, "Add");
    m_choosers.Expect("Compare with folder", Cancelled());
    RunCommand(m_frame, m_frame->CMD_COMPARE_FOLDER);
    EXPECT_EQ(m_choosers.Seen().back().confirmLabel, "Compare");
}

// Typing in the chooser's list jumps to the first row that starts with it.
TEST_F(AddFiles, TypingInTheChoosersListJumpsToAName) {
    Write("alpha/a.c", "int a;\n");
    Write("beta/b.c", "int b;\n");
    Write("bravo/c.c", "int c;\n");
    wxString picked;
    Paths got;
    RunRealAddChooser(m_dir, [&picked](FolderFileDialog* dialog) {
        for (int key : {'b', 'R'}) {
            wxKeyEvent typed(wxEVT_CHAR);
            typed.m_uniChar = static_cast<wxChar>(key);
            typed.m_keyCode = key;
            typed.SetEventObject(dialog->List());
            dialog->List()->GetEventHandler()->ProcessEvent(typed);
        }
        wxArrayInt rows;
        if (dialog->List()->GetSelections(rows) == 1) picked = dialog->List()->GetString(static_cast<unsigned>(rows[0]));
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        dialog->ProcessWindowEvent(cancel);
    }, &got);
    EXPECT_EQ(picked, wxS("bravo/"));
}

TEST_F(AddFiles, SkipGeneratedFilesLeavesOutWhatAToolWrote) {
    Write("pick/a.c", "int a;\n");
    Write("pick/parser.c", "/* @generated by bison */\nint p;\n");
    ChooserOutcome outcome = Added(m_dir, {"pick"});
    EXPECT_EQ(Deliver(outcome).size(), 2u);
    outcome.skipGenerated = true;
    EXPECT_EQ(Deliver(outcome), (Paths{m_dir + "/pick/a.c"}));

    // The box is off at the start, and a tick is kept for the next Add.
    bool offFirst = false, keptNext = false;
    Paths got;
    RunRealAddChooser(m_dir, [&](FolderFileDialog* dialog) {
        offFirst = !dialog->GeneratedBox()->GetValue();
        dialog->GeneratedBox()->SetValue(true);
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        dialog->ProcessWindowEvent(click);
    }, &got);
    RunRealAddChooser(m_dir, [&](FolderFileDialog* dialog) {
        keptNext = dialog->GeneratedBox()->GetValue();
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        dialog->ProcessWindowEvent(click);
    }, &got);
    EXPECT_TRUE(offFirst);
    EXPECT_TRUE(keptNext);
    ForgetChooserChoices();
}

}  // namespace

namespace {

// Presses the Stop button of a progress window, as a click would.
void PressStop(wxProgressDialog* window) {
    wxWindow* button = window->FindWindow(wxID_CANCEL);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel(), wxS("Stop"));
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

class StopTest : public AddFiles {
protected:
    // A tree large enough that Stop comes while it is walked and counted;
    // returns its files in walk order.
    Paths MakeBigTree() {
        for (int i = 0; i < 12000; ++i) {
            Write("big/d" + std::to_string(i % 40) + "/f" + std::to_string(i) + ".c", "int a; // " + std::to_string(i) + "\n");
        }
        Paths walk;
        TraverseDirectory(m_dir + "/big", "*.c;*.cpp;*.h", [&](const std::string& p) { walk.push_back(p); }, nullptr);
        return walk;
    }
    // The files of the project in the list, with their LOC column.
    std::vector<std::pair<std::string, std::string>> Files() {
        std::vector<std::pair<std::string, std::string>> files;
        ProjectTree* tree = m_frame->Project();
        for (uint32_t i = 0; i < TreeCount(tree); ++i) {
            std::string scratch;
            if (TreeTypeAt(tree, i) == NODE_FILE) files.push_back({TreePathAt(tree, i, &scratch), Cell(i, 3)});
        }
        return files;
    }
    void TearDown() override {
        SetProgressHook(nullptr);
        AddFiles::TearDown();
    }
};

// Stop (or closing the window) during an Add: the files counted by then
// are in the project, a prefix of the walk order, and nothing else.
TEST_F(StopTest, StopDuringAnAddKeepsAPrefixOfTheWalk) {
    Paths walk = MakeBigTree();
    for (bool close : {false, true}) {
        int shown = 0;
        SetProgressHook([&](wxProgressDialog* window) {
            EXPECT_EQ(window->GetTitle(), wxS("Files Add Progress"));
            if (++shown > 1) return;
            if (close) {
                window->Close();
            } else {
                PressStop(window);
            }
        });
        if (m_frame != nullptr) m_frame->Destroy();
        Settle();
        MakeFrame(Added(m_dir, {"big"}));
        EXPECT_EQ(shown, 1) << "no update after Stop";
        std::vector<std::pair<std::string, std::string>> files = Files();
        std::sort(files.begin(), files.end());
        Paths prefix(walk.begin(), walk.begin() + static_cast<long>(std::min(files.size(), walk.size())));
        std::sort(prefix.begin(), prefix.end());
        ASSERT_GT(files.size(), 0u) << close;
        ASSERT_LT(files.size(), walk.size()) << close;
        for (size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(files[i].first, prefix[i]) << close;
            EXPECT_EQ(files[i].second, "1") << close;
        }
        EXPECT_EQ(m_frame->List()->GetItemCount(), static_cast<int>(TreeCount(m_frame->Project())));
    }
}

// Stop during an Update: the files reached have their new counts, the
// others keep their old ones, and the window appears only for a long run.
TEST_F(StopTest, StopDuringAnUpdateKeepsOldCountsOfTheRest) {
    Paths walk = MakeBigTree();
    MakeFrame(Added(m_dir, {"big"}));
    ASSERT_EQ(Files().size(), walk.size());
    for (const std::string& p : walk) Write(p.substr(m_dir.size() + 1), "a;\nb;\n");
    int shown = 0;
    SetProgressHook([&](wxProgressDialog* window) {
        EXPECT_EQ(window->GetTitle(), wxS("Update Progress"));
        if (++shown == 1) PressStop(window);
    });
    m_frame->SetUpdateProgressDelay(0);
    RunCommand(m_frame, TOOL_UPDATE);
    EXPECT_EQ(shown, 1);
    size_t fresh = 0;
    for (const auto& file : Files()) {
        EXPECT_TRUE(file.second == "1" || file.second == "2") << file.first;
        fresh += file.second == "2";
    }
    EXPECT_GT(fresh, 0u);
    EXPECT_LT(fresh, walk.size());

    // A short Update shows no window at all.
    shown = 0;
    m_frame->SetUpdateProgressDelay(60000);
    RunCommand(m_frame, TOOL_UPDATE);
    EXPECT_EQ(shown, 0);
    for (const auto& file : Files()) EXPECT_EQ(file.second, "2") << file.first;
}

// The Update knows how many files it counts: its bar shows the fraction
// done, growing, not a bar that moves to and fro.
TEST_F(StopTest, UpdateShowsTheFractionCounted) {
    Paths walk = MakeBigTree();
    MakeFrame(Added(m_dir, {"big"}));
    ASSERT_EQ(Files().size(), walk.size());
    std::vector<int> values;
    SetProgressHook([&](wxProgressDialog* window) {
        EXPECT_EQ(window->GetRange(), 1000);
        values.push_back(window->GetValue());
    });
    m_frame->SetUpdateProgressDelay(0);
    RunCommand(m_frame, TOOL_UPDATE);
    ASSERT_FALSE(values.empty());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](int v) { return v > 0 && v < 1000; }));
}

}  // namespace
