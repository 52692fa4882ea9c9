/*
 * Drives the application's frame from tests, with scripted answers in place of its file choosers
 * and events handed straight to its handlers. Each test runs inside its own scratch folder, which
 * stays the working directory until TearDown. Answers are queued before the code that asks for
 * them runs, as MakeFrame does for the chooser met at startup. Settle then lets queued events
 * finish before a test looks at the result. RunRealAddChooser instead takes the script away and
 * works a real modal dialog from a timer.
 */
#include "tests/gui/gui_support.h"

#include <wx/stopwatch.h>

#include <cstdlib>

#include <wx/filefn.h>
#include <wx/timer.h>

#include "gui/addfiles/ctr_file_dir.h"
#include "gui/addfiles/folder_file_dialog.h"
#include "addfiles/name_list.h"
#include "gui/app/file_types.h"
#include "gui/common/path_text.h"
#include "gui/list/stat_list_ctrl.h"

ChooserOutcome Cancelled() { return ChooserOutcome{false, 0, STATUS_READY, {}, {}, {}, {}, 1, {}}; }

ChooserOutcome Added(const std::string& folder, const std::vector<std::string>& names,
                     const std::vector<std::string>& files) {
    // With names alone, as in Added(m_dir, {"src"}), the first field is false and the directory
    // stays empty; any file turns the first true and sets the directory to folder.
    ChooserOutcome o{!files.empty(), 0, STATUS_OK, names, folder, {}, files, 1, {}};
    if (!files.empty()) o.directory = folder;
    return o;
}

ChooserOutcome Chosen(const std::string& path) {
    size_t slash = path.rfind('/');
    // "/tmp/a.c" splits into "/tmp" and "a.c"; for "/a.c" the slash is at 0, so one character is
    // kept and the directory is "/", not empty. The path must hold a slash.
    return ChooserOutcome{true, 0, STATUS_READY, {}, {}, path.substr(0, slash == 0 ? 1 : slash), {path.substr(slash + 1)}, 1, {}};
}

ScriptedChoosers::ScriptedChoosers() {
    // The script holds this object's address, so the destructor has to unset it.
    SetChooserScript([this](const ChooserRequest& request) {
        m_seen.push_back(request);
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected chooser \"" << request.title << "\"";
            // Cancelling lets the code under test go on after the failure is recorded, and keeps
            // front() off an empty queue.
            return Cancelled();
        }
        Answer answer = m_answers.front();
        m_answers.pop_front();
        EXPECT_EQ(request.title, answer.title);
        return answer.outcome;
    });
}

ScriptedChoosers::~ScriptedChoosers() {
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " expected chooser(s) never opened";
    SetChooserScript(nullptr);
}

void ScriptedChoosers::Expect(const std::string& title, const ChooserOutcome& outcome) {
    m_answers.push_back(Answer{title, outcome});
}

void GuiTest::SetUp() {
    m_scratch = std::make_unique<ScratchDir>();
    m_dir = m_scratch->path();
    // Copied before the working directory changes, so a relative source path still resolves.
    std::string copy = "cp -r '" QUORVEL_BITMAPS "' '" + m_dir + "/bitmaps'";
    ASSERT_EQ(system(copy.c_str()), 0);
    m_oldCwd = wxGetCwd();
    wxSetWorkingDirectory(PathToText(m_dir.c_str()));
    // Projects kept at Quit go to the scratch folder, never the user's own.
    setenv("XDG_STATE_HOME", (m_dir + "/state").c_str(), 1);
}

void GuiTest::TearDown() {
    if (m_frame != nullptr) {
        m_frame->Destroy();
        m_frame = nullptr;
    }
    // Destroy only schedules the frame's deletion; it is carried out here, while the scratch
    // folder still exists.
    Settle();
    wxSetWorkingDirectory(m_oldCwd);
    m_scratch.reset();
}

QuorvelFrame* GuiTest::MakeFrame(const ChooserOutcome& startup) {
    m_choosers.Expect("Add files or directory", startup);
    m_frame = new QuorvelFrame(nullptr, wxID_ANY);
    Settle();
    return m_frame;
}

std::string GuiTest::Write(const std::string& name, const std::string& bytes) { return m_scratch->Write(name, bytes); }

void GuiTest::Settle() {
    // Handling one event can queue others, hence several passes.
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();  // also deletes windows that were destroyed
        wxYield();
    }
}

// A name the list shows cut to its column is read whole.
std::string GuiTest::Cell(long row, int column) {
    return TextToPath(m_frame->List()->FullItemText(row, column));
}

std::vector<std::string> GuiTest::Column(int column) {
    std::vector<std::string> cells;
    for (long row = 0; row < m_frame->List()->GetItemCount(); ++row) cells.push_back(Cell(row, column));
    return cells;
}

void SendListEvent(wxListCtrl* list, wxEventType type, int column, long index, int key) {
    wxListEvent event(type, list->GetId());
    event.SetEventObject(list);
    event.SetColumn(column);
    event.SetIndex(index);
    event.SetKeyCode(key);
    list->GetEventHandler()->ProcessEvent(event);
}

// The handler has finished on return. The event does not tick a checkable item, so tests call
// Check first.
void RunCommand(wxFrame* frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

int RunRealAddChooser(const std::string& folder, const std::function<void(FolderFileDialog* dialog)>& act,
                      std::vector<std::string>* delivered) {
    SetChooserScript(nullptr);
    g_realDialogsAllowed = true;
    wxArrayString types, results;
    AppendFileTypes(&types, SourceFileTypes);
    wxString start = PathToText(folder.c_str());
    CtrFileDir chooser(nullptr, wxS("Add files or directory"),
                       CTRFD_FOLDERS | CTRFD_MULTIPLE | CTRFD_EXPAND_FOLDERS | CTRFD_PROGRESS, &results, &types, &start,
                       nullptr);
    // A loaded machine maps, places and focuses the dialog late, and moves
    // it after it first shows: real input is sent only once the dialog is
    // shown, has kept its place and its Add button's place over two polls
    // in a row, and is active (or has not become so for five seconds: a
    // window manager may not hand it the focus at all).
    wxTimer poll, giveUp;
    wxRect lastDialog, lastButton;
    wxStopWatch sinceShown;
    bool shown = false;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<FolderFileDialog*>(w);
            if (dialog == nullptr || !dialog->IsShownOnScreen()) continue;
            // Starts the five seconds at the first sighting of the dialog, not at the first poll.
            if (!shown) sinceShown.Start();
            shown = true;
            if (!dialog->IsActive() && sinceShown.Time() < 5000) continue;
            const wxRect place = dialog->GetScreenRect(), button = dialog->AddButton()->GetScreenRect();
            // Both last places start empty, so the first poll only records them; at 100 ms a poll,
            // the next one can act at the earliest.
            const bool settled = place == lastDialog && button == lastButton && !button.IsEmpty();
            lastDialog = place;
            lastButton = button;
            if (!settled) return;
            // Stopped first, so that a tick handled during act cannot start it again.
            poll.Stop();
            act(dialog);
            return;
        }
    });
    giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows) {
            // Makes ShowModal return wxID_CANCEL, so a dialog that act never closes cannot hang
            // the run.
            if (auto* d = dynamic_cast<FolderFileDialog*>(w)) d->EndModal(wxID_CANCEL);
        }
    });
    // Both timers start before ShowModal, which blocks until the dialog closes; its event loop
    // delivers their ticks.
    poll.Start(100);
    giveUp.StartOnce(kRealInputTimeoutMs);
    int result = chooser.ShowModal();
    giveUp.Stop();
    poll.Stop();
    g_realDialogsAllowed = false;
    for (const wxString& p : results) delivered->push_back(TextToPath(p));
    return result;
}
