// The desktop program on a large project: the filter above the list, Files
// only, type-ahead, Copy, Export list, the add chooser's missing folder and
// custom filter, and the comparison window's filter, keys and opener.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textdlg.h>

#include "gui/addfiles/folder_file_dialog.h"
#include "gui/compare/compare_window.h"
#include "gui/common/path_text.h"
#include "gui/list/stat_list_ctrl.h"
#include "tests/gui/gui_support.h"

namespace {

// A text entry dialog that must appear, answered with `value` and OK.
class ExpectTextEntry : public wxExpectModalBase<wxTextEntryDialog, ExpectTextEntry> {
public:
    explicit ExpectTextEntry(const wxString& value) : m_value(value) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override {
        dialog->SetValue(m_value);
        return wxID_OK;
    }

private:
    wxString m_value;
};

class LargeProject : public GuiTest {
protected:
    // src/ with two files and lib/ with one, each holding "util" or not.
    void MakeProject() {
        Write("p/src/main.c", "int main;\n");
        Write("p/src/util.c", "int u;\n");
        Write("p/lib/util.h", "int h;\n");
        MakeFrame(Added(m_dir, {"p"}));
    }
    StatListCtrl* List() { return m_frame->List(); }
    std::string Status(int field) { return TextToPath(m_frame->GetStatusBar()->GetStatusText(field)); }
    void Type(const std::string& text) {
        m_frame->FilterField()->SetValue(PathToText(text.c_str()));
        Settle();
    }
    // A key as the focused window gets it first.
    void Press(wxWindow* window, int key, int modifiers = wxMOD_NONE) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
        Settle();
    }
    std::string Clipboard() {
        wxClipboardLocker locker;
        wxTextDataObject text;
        if (!locker || !wxTheClipboard->GetData(text)) return "<none>";
        return TextToPath(text.GetText());
    }
};

// Typing narrows the rows to names holding every word, ignoring case;
// Escape empties the field and brings every row back; the first status
// field counts every row whatever is shown.
TEST_F(LargeProject, TheFilterNarrowsAndEscapeRestores) {
    MakeProject();
    const long all = List()->GetItemCount();
    const std::string p = m_dir + "/p";
    Type("UTIL");
    EXPECT_EQ(Column(1), (std::vector<std::string>{p + "/lib/util.h", p + "/src/util.c"}));
    Type("util src");
    EXPECT_EQ(Column(1), (std::vector<std::string>{p + "/src/util.c"}));
    EXPECT_EQ(Cell(0, 0), "1") << "rows are numbered as shown";
    m_frame->UpdateWindowUI();
    EXPECT_EQ(Status(0), " Files in project:" + std::to_string(all));
    EXPECT_EQ(Status(1), "3 files in " + std::to_string(all - 3) + " folders");
    EXPECT_EQ(Status(2), "1 of " + std::to_string(all) + " rows shown");
    Press(m_frame->FilterField(), WXK_ESCAPE);
    EXPECT_EQ(m_frame->FilterField()->GetValue(), wxString());
    EXPECT_EQ(List()->GetItemCount(), all);
    m_frame->UpdateWindowUI();
    EXPECT_EQ(Status(2), "");
    // Only the part of each name below the project's base is looked in:
    // the folders every name shares match nothing.
    Type("quorvel-test");
    EXPECT_EQ(List()->GetItemCount(), 0);
    Type("src");
    EXPECT_EQ(Column(1), (std::vector<std::string>{p + "/src", p + "/src/main.c", p + "/src/util.c"}));
    // Sorting keeps the filter.
    Type("util");
    SendListEvent(List(), wxEVT_LIST_COL_CLICK, 1, -1, 0);
    EXPECT_EQ(Column(1), (std::vector<std::string>{p + "/src/util.c", p + "/lib/util.h"}));
}

// The project's shortcuts work while the filter field has the focus; its
// own editing keys stay its own.
TEST_F(LargeProject, ShortcutsWorkFromTheFilterField) {
    MakeProject();
    std::vector<int> ran;
    for (int id : {int(TOOL_ADD), int(TOOL_UPDATE), int(TOOL_DELETE)}) {
        m_frame->Bind(wxEVT_MENU, [&ran](wxCommandEvent& event) { ran.push_back(event.GetId()); }, id);
    }
    Press(m_frame->FilterField(), 'A', wxMOD_CONTROL | wxMOD_SHIFT);
    Press(m_frame->FilterField(), WXK_F5);
    Press(m_frame->FilterField(), WXK_DELETE);
    Press(m_frame->FilterField(), 'A', wxMOD_CONTROL);
    EXPECT_EQ(ran, (std::vector<int>{TOOL_ADD, TOOL_UPDATE}));
}

TEST_F(LargeProject, FilesOnlyHidesFolders) {
    MakeProject();
    m_frame->GetMenuBar()->Check(m_frame->CMD_FILES_ONLY, true);
    RunCommand(m_frame, m_frame->CMD_FILES_ONLY);
    const std::string p = m_dir + "/p";
    EXPECT_EQ(Column(1), (std::vector<std::string>{p + "/lib/util.h", p + "/src/main.c", p + "/src/util.c"}));
    Type(".c");
    EXPECT_EQ(Column(1), (std::vector<std::string>{p + "/src/main.c", p + "/src/util.c"}));
}

// Delete removes the rows shown and selected, nothing the filter hides.
TEST_F(LargeProject, DeleteWithAFilterRemovesOnlyShownRows) {
    MakeProject();
    Type("util");
    List()->SelectAll();
    wxTEST_DIALOG(RunCommand(m_frame, TOOL_DELETE), wxExpectModal<wxMessageDialog>(wxID_YES));
    m_frame->ClearFilter();
    std::vector<std::string> names = Column(1);
    EXPECT_NE(std::find(names.begin(), names.end(), m_dir + "/p/src/main.c"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), m_dir + "/p/src/util.c"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), m_dir + "/p/lib/util.h"), names.end());
}

// A map click on a row the filter hides shows it: the filter is cleared.
TEST_F(LargeProject, ShowingAHiddenRowClearsTheFilter) {
    MakeProject();
    Type("main");
    const ProjectNode* util = TreeFindPath(m_frame->Project(), (m_dir + "/p/src/util.c").c_str());
    ASSERT_NE(util, nullptr);
    m_frame->ShowInList(PlaceOfNode(util));
    EXPECT_EQ(m_frame->FilterField()->GetValue(), wxString());
    long row = List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    EXPECT_EQ(Cell(row, 1), m_dir + "/p/src/util.c");
}

TEST_F(LargeProject, CopyPutsTheSelectedRowsOnTheClipboard) {
    MakeProject();
    Type("util.c");
    List()->SelectAll();
    RunCommand(m_frame, m_frame->CMD_COPY);
    EXPECT_EQ(Clipboard(), "#\tName\tSize\tLOC\tLLOC\tCommL\tComment Ratio\n1\t" + m_dir +
                               "/p/src/util.c\t7\t1\t1\t0\t0.00\n");
}

// Export writes the rows shown as quorvel-cli writes them.
TEST_F(LargeProject, ExportWritesWhatQuorvelCliWrites) {
    MakeProject();
    for (const char* format : {"csv", "json"}) {
        const std::string exported = m_dir + "/list." + format;
        ASSERT_TRUE(m_frame->ExportList(wxString::FromUTF8(exported)));
        const std::string cli = m_dir + "/cli." + format;
        const std::string command = std::string(QUORVEL_CLI) + " --format " + format + " '" + m_dir + "/p' > '" + cli + "'";
        ASSERT_EQ(system(command.c_str()), 0);
        EXPECT_EQ(ReadFileBytes(exported), ReadFileBytes(cli)) << format;
    }
    Type("util");
    ASSERT_TRUE(m_frame->ExportList(wxString::FromUTF8(m_dir + "/shown.csv")));
    EXPECT_EQ(ReadFileBytes(m_dir + "/shown.csv"),
              "#,Name,Size,LOC,LLOC,CommL,Comment Ratio,Type\r\n1," + m_dir + "/p/lib/util.h,7,1,1,0,0.00,FILE\r\n2," +
                  m_dir + "/p/src/util.c,7,1,1,0,0.00,FILE\r\n");
    m_choosers.Expect("Export list", Chosen(m_dir + "/chosen.csv"));
    RunCommand(m_frame, m_frame->CMD_EXPORT_LIST);
    EXPECT_EQ(ReadFileBytes(m_dir + "/chosen.csv"), ReadFileBytes(m_dir + "/shown.csv"));
}

// Letters typed in the list jump to the next row whose last segment
// starts with them.
TEST_F(LargeProject, TypeAheadFindsTheNextRow) {
    MakeProject();
    wxWindow* rows = List()->GetChildren().front();
    auto type = [&](int key) {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = key;
        event.m_uniChar = key;
        event.SetEventObject(rows);
        rows->GetEventHandler()->ProcessEvent(event);
    };
    type('u');
    type('t');
    long row = List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    EXPECT_EQ(Cell(row, 1), m_dir + "/p/lib/util.h");
    type('i');
    type('l');
    type('.');
    type('c');
    row = List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    EXPECT_EQ(Cell(row, 1), m_dir + "/p/src/util.c");
}

// A folder typed into the add chooser that does not exist is named, and
// nothing of the old listing stays selected: Add adds nothing.
TEST_F(LargeProject, TheChooserSaysAFolderIsMissing) {
    Write("pick/ipc/a.c", "int a;\n");
    std::string note;
    std::vector<std::string> got;
    RunRealAddChooser(m_dir + "/pick", [&](FolderFileDialog* dialog) {
        // No empty band above the list while there is no message.
        EXPECT_FALSE(dialog->NoteShown());
        const int listTop = dialog->List()->GetPosition().y;
        dialog->List()->SetSelection(0);
        dialog->FolderField()->ChangeValue(PathToText((m_dir + "/pick/nowhere").c_str()));
        wxCommandEvent enter(wxEVT_TEXT_ENTER, dialog->FolderField()->GetId());
        enter.SetEventObject(dialog->FolderField());
        dialog->FolderField()->GetEventHandler()->ProcessEvent(enter);
        note = TextToPath(dialog->Note());
        EXPECT_TRUE(dialog->NoteShown());
        EXPECT_GT(dialog->List()->GetPosition().y, listTop) << "the message takes its room";
        wxArrayInt selected;
        EXPECT_EQ(dialog->List()->GetSelections(selected), 0);
        wxCommandEvent add(wxEVT_BUTTON, dialog->AddButton()->GetId());
        add.SetEventObject(dialog->AddButton());
        dialog->AddButton()->GetEventHandler()->ProcessEvent(add);
    }, &got);
    EXPECT_EQ(note, "No such folder: " + m_dir + "/pick/nowhere. The list still shows " + m_dir + "/pick.");
    EXPECT_EQ(got, std::vector<std::string>{});
}

// "Custom..." asks for masks; they filter the listing and the walk.
TEST_F(LargeProject, ACustomFilterTakesTheMasksTyped) {
    Write("pick/a.c", "int a;\n");
    Write("pick/b.inc", "int b;\n");
    Write("pick/sub/c.inc", "int c;\n");
    std::vector<std::string> got;
    std::vector<std::string> shown;
    RunRealAddChooser(m_dir + "/pick", [&](FolderFileDialog* dialog) {
        wxChoice* filters = dialog->Filters();
        ASSERT_EQ(TextToPath(filters->GetString(filters->GetCount() - 1)), "Custom...");
        filters->SetSelection(static_cast<int>(filters->GetCount()) - 1);
        wxCommandEvent choose(wxEVT_CHOICE, filters->GetId());
        choose.SetEventObject(filters);
        choose.SetInt(filters->GetSelection());
        wxTEST_DIALOG(filters->GetEventHandler()->ProcessEvent(choose),
                      ExpectTextEntry(wxS("*.inc")));
        for (unsigned i = 0; i < dialog->List()->GetCount(); ++i) {
            shown.push_back(TextToPath(dialog->List()->GetString(i)));
            dialog->List()->SetSelection(static_cast<int>(i));
        }
        wxCommandEvent add(wxEVT_BUTTON, dialog->AddButton()->GetId());
        add.SetEventObject(dialog->AddButton());
        dialog->AddButton()->GetEventHandler()->ProcessEvent(add);
    }, &got);
    EXPECT_EQ(shown, (std::vector<std::string>{"sub/", "b.inc"}));
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{m_dir + "/pick/b.inc", m_dir + "/pick/sub/c.inc"}));
}

// The comparison window: the filter and Files only narrow its rows, Escape
// empties a filter and then closes the window, Ctrl+C copies.
TEST_F(LargeProject, TheComparisonFiltersCopiesAndCloses) {
    MakeProject();
    m_choosers.Expect("Save project", Chosen(m_dir + "/old.qvp"));
    RunCommand(m_frame, m_frame->CMD_SAVE_PROJECT_AS);
    CompareWindow* window = m_frame->CompareWithProjectFile(wxString::FromUTF8(m_dir + "/old.qvp"));
    ASSERT_NE(window, nullptr);
    Settle();
    const long all = window->List()->GetItemCount();
    window->FilterField()->SetValue(wxS("util"));
    EXPECT_EQ(window->List()->GetItemCount(), 2);
    window->FilterField()->SetValue(wxString());
    window->FilesOnly()->SetValue(true);
    wxCommandEvent check(wxEVT_CHECKBOX, window->FilesOnly()->GetId());
    check.SetEventObject(window->FilesOnly());
    window->FilesOnly()->GetEventHandler()->ProcessEvent(check);
    EXPECT_EQ(window->List()->GetItemCount(), 3);
    EXPECT_LT(3, all);
    window->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    window->CopySelected();
    EXPECT_EQ(Clipboard().substr(0, 9), "#\tStatus\t");
    EXPECT_EQ(window->FileOfRow(0), m_dir + "/p/lib/util.h");
    window->FilterField()->SetValue(wxS("main"));
    Press(window, WXK_ESCAPE);
    EXPECT_EQ(window->FilterField()->GetValue(), wxString());
    EXPECT_TRUE(window->IsShown()) << "the first Escape only emptied the filter";
    wxWeakRef<wxWindow> alive(window);
    Press(window, WXK_ESCAPE);
    EXPECT_FALSE(alive && alive->IsShown());
}

}  // namespace
