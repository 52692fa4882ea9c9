// The File menu: New, Open, Save, Save as and Quit, with the title rule,
// and the messages for files that cannot be written, are damaged or are
// missing.
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>

#include "gui/common/path_text.h"
#include "gui/common/progress_window.h"
#include "gui/list/stat_list_ctrl.h"
#include "tests/gui/gui_support.h"
#include "tests/support/scratch_dir.h"

namespace {

// Follows links, as stat does, and reads every failure as absence: a dangling link or a folder
// that may not be searched gives false too.
bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Commands run at once and meet their choosers and messages while running, so each test queues its
// answer with Expect, or wraps the command in wxTEST_DIALOG, before the command starts. The tests
// then judge the result by the title, the row count and the bytes on disk.
class FileCommands : public GuiTest {
protected:
    // Leaves a project with entries but no path. The sources must be on disk before MakeFrame,
    // because the add chooser that opens at start-up is answered with their folder, and that
    // folder is read while the frame is being made.
    void MakeProject() {
        Write("src/a.c", "int a; // x\n");
        Write("src/b.c", "int b;\n");
        MakeFrame(Added(m_dir, {"src"}));
    }
    // The title goes back through TextToPath so that it can be compared with the byte strings the
    // tests build from m_dir.
    std::string Title() { return TextToPath(m_frame->GetTitle()); }
    long Rows() { return m_frame->List()->GetItemCount(); }
};

TEST_F(FileCommands, SaveOnAFreshProjectAsksAndCancelWritesNothing) {
    MakeProject();
    m_choosers.Expect("Save project", Cancelled());
    RunCommand(m_frame, m_frame->CMD_SAVE_PROJECT);
    // The star stays because nothing was saved, and no path stands after it because the cancelled
    // chooser gave none.
    EXPECT_EQ(Title(), "*Quorvel");
    // The first chooser seen is the add chooser that MakeProject answered at start-up; the second,
    // at index 1, is the one Save opened.
    ASSERT_EQ(m_choosers.Seen().size(), 2u);
    EXPECT_EQ(m_choosers.Seen()[1].style, CTRFD_SAVE);
    EXPECT_EQ(m_choosers.Seen()[1].initialDir, "");
    EXPECT_EQ(m_choosers.Seen()[1].filters, (std::vector<FileFilter>{{"Quorvel project files", "*.qvp"}}));
}

TEST_F(FileCommands, SaveAsAlwaysAsksThenSaveWritesWithoutAChooser) {
    MakeProject();
    std::string first = m_dir + "/first.qvp", second = m_dir + "/second.qvp";
    m_choosers.Expect("Save project", Chosen(first));
    RunCommand(m_frame, TOOL_SAVE);
    EXPECT_EQ(Title(), first + " - Quorvel");
    std::string saved = ReadFileBytes(first);
    // The 14 characters are the brace, the newline, four spaces, the quoted key of six, the colon
    // and the inner brace.
    EXPECT_EQ(saved.substr(0, 14), "{\n    \"ITEM\":{");
    m_choosers.Expect("Save project", Chosen(second));
    RunCommand(m_frame, m_frame->CMD_SAVE_PROJECT_AS);
    EXPECT_EQ(Title(), second + " - Quorvel");
    // Equal bytes show that the output depends on the entries alone and holds nothing of the path
    // it was saved under.
    EXPECT_EQ(ReadFileBytes(second), saved);
    // Save now writes to the current file without asking, replacing it.
    Write("second.qvp", "old");
    RunCommand(m_frame, m_frame->CMD_SAVE_PROJECT);
    EXPECT_EQ(ReadFileBytes(second), saved);
}

// The entry names a path outside the scratch folder, so its rows come from the project text and
// not from a walk of the disk.
TEST_F(FileCommands, OpenThenSaveWritesTheOpenedFile) {
    Write("p.qvp", "{\"ITEM\":{\"NAME\":\"/x/y.c\",\"SIZE\":5,\"TYPE\":\"FILE\"}}");
    MakeFrame();
    m_choosers.Expect("Open project", Chosen(m_dir + "/p.qvp"));
    RunCommand(m_frame, TOOL_OPEN);
    EXPECT_EQ(Title(), m_dir + "/p.qvp - Quorvel");
    EXPECT_EQ(Rows(), 3);
    EXPECT_TRUE(m_frame->GetToolBar()->GetToolEnabled(TOOL_DELETE));
    RunCommand(m_frame, TOOL_SAVE);
    // The file as written by the test has a quote right after the brace, so a newline there proves
    // that Save really wrote, even though nothing had changed since the Open.
    EXPECT_EQ(ReadFileBytes(m_dir + "/p.qvp").substr(0, 2), "{\n") << "rewritten in the writer's layout";
}

// An Open that takes longer than a moment shows the fraction read, with no
// Stop (half a project is no project); the project opens whole.
TEST_F(FileCommands, ALongOpenShowsHowFarItIs) {
    for (int i = 0; i < 40; ++i) Write("src/f" + std::to_string(i) + ".c", "int x;\n");
    MakeFrame(Added(m_dir, {"src"}));
    const long rows = Rows();
    m_choosers.Expect("Save project", Chosen(m_dir + "/p.qvp"));
    RunCommand(m_frame, TOOL_SAVE);
    std::vector<int> values;
    bool stop = false;
    SetProgressHook([&](wxProgressDialog* window) {
        EXPECT_EQ(window->GetTitle(), wxS("Open Progress"));
        values.push_back(window->GetValue());
        // Once true it stays true, so a Stop button shown at a single progress step is enough to
        // fail the test.
        stop = stop || window->FindWindow(wxID_CANCEL) != nullptr;
    });
    // With no delay even these 40 small entries bring up the progress window; otherwise the load
    // could end before the hook is called once.
    m_frame->SetUpdateProgressDelay(0);
    m_frame->OpenProjectFile(wxString::FromUTF8(m_dir + "/p.qvp"));
    // The hook holds references to values and stop, so it must be cleared before they go out of
    // scope.
    SetProgressHook(nullptr);
    ASSERT_FALSE(values.empty());
    EXPECT_GT(values.front(), 0);
    EXPECT_LE(values.back(), 1000);
    EXPECT_FALSE(stop) << "an Open has no Stop";
    EXPECT_EQ(Rows(), rows);
}

TEST_F(FileCommands, EmptyProjectSavesZeroBytesAndOpeningItEmptiesTheProject) {
    MakeFrame();
    std::string empty = m_dir + "/empty.qvp";
    m_choosers.Expect("Save project", Chosen(empty));
    RunCommand(m_frame, m_frame->CMD_SAVE_PROJECT_AS);
    EXPECT_EQ(ReadFileBytes(empty), "");
    Write("src/a.c", "x;\n");
    m_choosers.Expect("Add files or directory", Added(m_dir, {"src"}));
    RunCommand(m_frame, TOOL_ADD);
    // Rows must exist here, or the zero after the Open would prove nothing.
    EXPECT_GT(Rows(), 0);
    m_choosers.Expect("Open project", Chosen(empty));
    RunCommand(m_frame, m_frame->CMD_OPEN_PROJECT);
    EXPECT_EQ(Rows(), 0);
    // Open replaces the unsaved entries and takes the new path in one step, so the star from the
    // Add is gone too.
    EXPECT_EQ(Title(), empty + " - Quorvel");
    EXPECT_FALSE(m_frame->GetToolBar()->GetToolEnabled(TOOL_DELETE));
}

// New opens the add chooser just as start-up does, hence the Cancelled queued before each one;
// cancelling leaves the project empty. The second round starts from entries that were never saved,
// and New drops them without a message.
TEST_F(FileCommands, NewOnEmptyAndOnFullProjects) {
    MakeFrame();
    std::string file = m_dir + "/kept.qvp";
    m_choosers.Expect("Save project", Chosen(file));
    RunCommand(m_frame, TOOL_SAVE);
    m_choosers.Expect("Add files or directory", Cancelled());
    RunCommand(m_frame, TOOL_NEW);
    EXPECT_EQ(Title(), "Quorvel") << "even an empty project leaves its path behind";
    Write("src/a.c", "x;\n");
    m_choosers.Expect("Add files or directory", Added(m_dir, {"src"}));
    RunCommand(m_frame, TOOL_ADD);
    m_choosers.Expect("Add files or directory", Cancelled());
    RunCommand(m_frame, m_frame->CMD_NEW_PROJECT);
    EXPECT_EQ(Title(), "Quorvel");
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(m_frame->GetToolBar()->GetToolEnabled(TOOL_UPDATE));
}

// Every save chooser asks before it replaces a file; Cancel writes nothing
// and opens the chooser again, in the folder and with the name chosen.
TEST_F(FileCommands, AnExistingFileIsReplacedOnlyAfterAsking) {
    MakeProject();
    // The order matters: the first case gives the project its path, which the Save after the loop
    // relies on.
    struct Case {
        const char* title;  // the chooser's
        int command;        // what opens it
        const char* name;   // the existing file
    } cases[] = {
        {"Save project", m_frame->CMD_SAVE_PROJECT_AS, "p.qvp"},
        {"Export list", m_frame->CMD_EXPORT_LIST, "rows.csv"},
        {"Export report", m_frame->CMD_EXPORT_REPORT, "page.html"},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.name, "keep me");
        m_choosers.Expect(c.title, Chosen(path));
        // Answers the chooser that comes back after the No, and so ends the command without a file
        // chosen.
        m_choosers.Expect(c.title, Cancelled());
        // Counted before the command, so the two choosers expected below are the one refused and
        // the one opened again.
        const size_t seen = m_choosers.Seen().size();
        wxTEST_DIALOG(RunCommand(m_frame, c.command),
                      ExpectMessage(std::string(c.name) + " already exists. Replace it?", wxID_NO));
        EXPECT_EQ(ReadFileBytes(path), "keep me") << c.title;
        ASSERT_EQ(m_choosers.Seen().size(), seen + 2) << c.title << ": the chooser again after Cancel";
        EXPECT_EQ(m_choosers.Seen().back().initialDir, m_dir) << c.title;
        EXPECT_EQ(m_choosers.Seen().back().defaultName, c.name) << c.title;

        m_choosers.Expect(c.title, Chosen(path));
        wxTEST_DIALOG(RunCommand(m_frame, c.command), ExpectMessage("Replace it?", wxID_YES));
        // The three commands write different formats, so the test asks only that the old text is
        // gone.
        EXPECT_NE(ReadFileBytes(path), "keep me") << c.title;
    }
    // Save to the project's own file asks nothing.
    RunCommand(m_frame, m_frame->CMD_SAVE_PROJECT);
    // The path still comes from the first case: neither export after it has taken the project's
    // place in the title.
    EXPECT_EQ(Title(), m_dir + "/p.qvp - Quorvel");
}

// The title shows a changed project from the first change until a save,
// an Open or New.
TEST_F(FileCommands, TheTitleMarksUnsavedChanges) {
    MakeFrame();
    EXPECT_EQ(Title(), "Quorvel");
    Write("src/a.c", "x;\n");
    m_choosers.Expect("Add files or directory", Added(m_dir, {"src"}));
    RunCommand(m_frame, TOOL_ADD);
    EXPECT_EQ(Title(), "*Quorvel");
    const std::string file = m_dir + "/p.qvp";
    m_choosers.Expect("Save project", Chosen(file));
    RunCommand(m_frame, TOOL_SAVE);
    EXPECT_EQ(Title(), file + " - Quorvel");
    Write("src/a.c", "x;\ny;\n");
    // The file has just grown from one line to two, so Update finds a real difference. The star
    // then goes in front of the path, which the project keeps.
    RunCommand(m_frame, TOOL_UPDATE);
    EXPECT_EQ(Title(), "*" + file + " - Quorvel");
    RunCommand(m_frame, TOOL_SAVE);
    EXPECT_EQ(Title(), file + " - Quorvel");
    // Delete works on the selection, so a row has to be selected before the command runs.
    m_frame->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(RunCommand(m_frame, TOOL_DELETE), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(Title(), "*" + file + " - Quorvel");
    m_choosers.Expect("Add files or directory", Cancelled());
    RunCommand(m_frame, TOOL_NEW);
    EXPECT_EQ(Title(), "Quorvel");
}

// A project opened from a file and then replaced by New has no path: Save
// asks for one instead of writing into the opened file.
TEST_F(FileCommands, NewAfterOpenForgetsTheOpenedFile) {
    const std::string file = Write("p.qvp", "{\"ITEM\":{\"NAME\":\"/x/y.c\",\"SIZE\":5,\"TYPE\":\"FILE\"}}");
    MakeFrame();
    m_choosers.Expect("Open project", Chosen(file));
    RunCommand(m_frame, TOOL_OPEN);
    ASSERT_EQ(Title(), file + " - Quorvel");
    Write("src/a.c", "x;\n");
    m_choosers.Expect("Add files or directory", Added(m_dir, {"src"}));
    RunCommand(m_frame, TOOL_NEW);
    EXPECT_EQ(Title(), "*Quorvel");
    m_choosers.Expect("Save project", Cancelled());
    RunCommand(m_frame, TOOL_SAVE);
    // Any save would show here, even one of the same entry, because the writer puts a newline
    // after the first brace and this text has none.
    EXPECT_EQ(ReadFileBytes(file), "{\"ITEM\":{\"NAME\":\"/x/y.c\",\"SIZE\":5,\"TYPE\":\"FILE\"}}");
}

TEST_F(FileCommands, QuitClosesAtOnceWithUnsavedEntries) {
    MakeProject();
    // A copy of the pointer, since m_frame is cleared below. After Settle it serves only as an
    // address to compare and must not be dereferenced.
    QuorvelFrame* frame = m_frame;
    RunCommand(frame, CMD_QUIT);
    // wxWidgets does not delete a closed top-level window on the spot but puts it on this list, to
    // be deleted when the event loop is idle.
    EXPECT_TRUE(wxPendingDelete.Member(frame)) << "closed at once, without a question";
    // Cleared before Settle, which lets the deletion happen, so that the fixture is not left with
    // a pointer to a dead frame.
    m_frame = nullptr;
    Settle();
    for (wxWindow* w : wxTopLevelWindows) EXPECT_NE(w, frame);
}

TEST_F(FileCommands, SaveThatCannotWriteSaysWhyAndKeepsTheOldFile) {
    MakeProject();
    // A folder of that name.
    std::string folder = m_dir + "/taken.qvp";
    mkdir(folder.c_str(), 0755);
    m_choosers.Expect("Save project", Chosen(folder));
    // Two messages in this order: the folder counts as an existing name, so the question comes
    // first, and only the write after the Yes fails.
    wxTEST_DIALOG(RunCommand(m_frame, m_frame->CMD_SAVE_PROJECT_AS),
                  ExpectMessage("taken.qvp already exists. Replace it?", wxID_YES), ExpectMessage("Is a directory"));
    EXPECT_EQ(Title(), "*Quorvel") << "a failed save takes no path";
    EXPECT_EQ(m_frame->ProjectPath(), wxString());
    // A full disk, by the file size limit: the old file stays as it was.
    std::string old = Write("old.qvp", "previous project");
    // By default this signal ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error that the program can report.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved, tight;
    getrlimit(RLIMIT_FSIZE, &saved);
    tight = saved;
    // Only the soft limit is lowered, so the process may raise it again. Twenty bytes are too few
    // for this project, whose first 14 only open the first entry.
    tight.rlim_cur = 20;
    m_choosers.Expect("Save project", Chosen(old));
    // The limit holds for the whole process, so it is set after old.qvp is written and just before
    // the command, and lifted again right after it.
    setrlimit(RLIMIT_FSIZE, &tight);
    wxTEST_DIALOG(RunCommand(m_frame, m_frame->CMD_SAVE_PROJECT_AS), ExpectMessage("Replace it?", wxID_YES),
                  ExpectMessage(old));
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(ReadFileBytes(old), "previous project");
    // A folder that does not exist.
    m_choosers.Expect("Save project", Chosen(m_dir + "/no/such/p.qvp"));
    // Nothing exists under that name, so there is no question about replacing, only the error.
    wxTEST_DIALOG(RunCommand(m_frame, m_frame->CMD_SAVE_PROJECT_AS), ExpectMessage("No such file or directory"));
}

TEST_F(FileCommands, ADamagedFileKeepsItsEntriesButNotItsPath) {
    std::string damaged = Write("bad.qvp",
                                "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"TYPE\":1},\"ITEM\":{\"NAME\":\"/p/b.c\",\"TYPE\":1},"
                                "\"ITEM\":{\"NAME\":@");
    std::string cut = Write("cut.qvp", "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"TYPE\":1},\"ITEM\":{");
    MakeFrame();
    m_choosers.Expect("Open project", Chosen(damaged));
    // Bytes count from zero: one brace, two entries of 34 bytes with their commas, and 15 bytes up
    // to the value make 1 + 68 + 15 = 84, the place of the @.
    wxTEST_DIALOG(RunCommand(m_frame, TOOL_OPEN), ExpectMessage("bad.qvp' is damaged at byte 84; 2 files loaded."));
    // One file in one folder shows as three rows and two files as four, so both entries read
    // before the damage are there.
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(Title(), "Quorvel");
    EXPECT_TRUE(m_frame->ProjectPath().empty());
    // The next Save asks for a name instead of overwriting the original.
    m_choosers.Expect("Save project", Cancelled());
    RunCommand(m_frame, TOOL_SAVE);
    EXPECT_NE(ReadFileBytes(damaged).find('@'), std::string::npos);

    m_choosers.Expect("Open project", Chosen(cut));
    wxTEST_DIALOG(RunCommand(m_frame, TOOL_OPEN), ExpectMessage("cut.qvp' ends before its last entry is closed; 1 file loaded."));
    // Three rows, not more: this Open replaced what the damaged file had left, and the entry cut
    // off after its brace counts for nothing.
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Title(), "Quorvel");
}

// Entries that cannot be used are skipped and told; the rest loads, and the
// file's path is not taken, so Save cannot replace it with fewer entries.
TEST_F(FileCommands, SkippedEntriesAreToldAndThePathIsNotTaken) {
    // Four entries, two of them usable. The type FOLDER and the name without a folder are refused,
    // while the unknown NOTE with its nested value is passed over and /p/b.c still loads.
    const std::string text =
        "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"TYPE\":1},\n \"ITEM\":{\"NAME\":\"/p/x.c\",\"TYPE\":\"FOLDER\"},\n"
        " \"ITEM\":{\"NAME\":\"bare.c\",\"TYPE\":1},\n \"ITEM\":{\"NAME\":\"/p/b.c\",\"NOTE\":{\"a\":[1]},\"TYPE\":1}}\n";
    std::string file = Write("skip.qvp", text);
    MakeFrame();
    m_choosers.Expect("Open project", Chosen(file));
    // The position told is that of the entry's own opening brace, not of its ITEM key: 35 bytes
    // for the first brace and entry, a newline, a space and seven bytes of key put it at 44.
    const std::string first = std::to_string(text.find("{\"NAME\":\"/p/x.c\""));
    wxTEST_DIALOG(RunCommand(m_frame, TOOL_OPEN),
                  ExpectMessage("skip.qvp': 2 files loaded, 2 entries could not be used (the first at byte " + first +
                                ")."));
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(Title(), "Quorvel");
    EXPECT_TRUE(m_frame->ProjectPath().empty());
    m_choosers.Expect("Save project", Cancelled());
    RunCommand(m_frame, TOOL_SAVE);
    // The whole text is compared, so the two refused entries are still in the file after the
    // cancelled Save.
    EXPECT_EQ(ReadFileBytes(file), text);
}

TEST_F(FileCommands, AMissingFileChangesNothing) {
    MakeProject();
    std::string file = m_dir + "/p.qvp";
    m_choosers.Expect("Save project", Chosen(file));
    RunCommand(m_frame, TOOL_SAVE);
    long rows = Rows();
    m_choosers.Expect("Open project", Chosen(m_dir + "/gone.qvp"));
    wxTEST_DIALOG(RunCommand(m_frame, TOOL_OPEN), ExpectMessage("Cannot open project '" + m_dir + "/gone.qvp'"));
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Title(), file + " - Quorvel");
    // A failed Open must not leave an empty file behind under the name it tried.
    EXPECT_FALSE(Exists(m_dir + "/gone.qvp"));
}

TEST_F(FileCommands, RoundTripShowsTheSameRows) {
    MakeProject();
    std::vector<std::vector<std::string>> before;
    // Taken before the save, column by column, as the list shows them; the loop at the end reads
    // the same seven again.
    for (int c = 0; c < 7; ++c) before.push_back(Column(c));
    std::string file = m_dir + "/round.qvp";
    m_choosers.Expect("Save project", Chosen(file));
    RunCommand(m_frame, TOOL_SAVE);
    m_choosers.Expect("Add files or directory", Cancelled());
    RunCommand(m_frame, TOOL_NEW);
    // The list has to be empty in between, or the old rows could pass for the loaded ones.
    EXPECT_EQ(Rows(), 0);
    m_choosers.Expect("Open project", Chosen(file));
    RunCommand(m_frame, TOOL_OPEN);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(Column(c), before[static_cast<size_t>(c)]) << "column " << c;
}

}  // namespace
