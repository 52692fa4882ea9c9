// In-process GUI tests: the test application, scripted choosers and the
// main window built with them.
#ifndef QUORVEL_TESTS_GUI_GUI_SUPPORT_H
#define QUORVEL_TESTS_GUI_GUI_SUPPORT_H

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/wx.h>

#include "addfiles/chooser_outcome.h"
#include "gui/addfiles/file_chooser.h"
#include "gui/app/quorvel_frame.h"
#include "tests/support/scratch_dir.h"

// A chooser that was cancelled.
ChooserOutcome Cancelled();
// "Add" in the folder-and-file chooser: `names` selected in `folder`
// (folders to walk), `files` the selected files themselves.
ChooserOutcome Added(const std::string& folder, const std::vector<std::string>& names,
                     const std::vector<std::string>& files = {});
// A plain chooser confirmed with the file `path`.
ChooserOutcome Chosen(const std::string& path);

// Answers each chooser in turn with the next expected one, checking its
// title; an unexpected chooser fails the test and is cancelled.
class ScriptedChoosers {
public:
    ScriptedChoosers();
    ~ScriptedChoosers();
    void Expect(const std::string& title, const ChooserOutcome& outcome);
    // The requests seen so far.
    const std::vector<ChooserRequest>& Seen() const { return m_seen; }

private:
    struct Answer {
        std::string title;
        ChooserOutcome outcome;
    };
    std::deque<Answer> m_answers;
    std::vector<ChooserRequest> m_seen;
};

// Runs each test in a scratch folder holding a copy of the images.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A main window whose start-up Add is answered with `startup`.
    QuorvelFrame* MakeFrame(const ChooserOutcome& startup = Cancelled());
    // Writes a file below the scratch folder; returns its full path.
    std::string Write(const std::string& name, const std::string& bytes);
    // Lets pending events, idle handlers and deletions run.
    void Settle();
    // The list's cells of one column, top to bottom.
    std::vector<std::string> Column(int column);
    std::string Cell(long row, int column);

    std::unique_ptr<ScratchDir> m_scratch;  // the scratch folder, removed at the end
    std::string m_dir;            // its path, the working directory
    ScriptedChoosers m_choosers;  // answers every chooser
    QuorvelFrame* m_frame = nullptr;

private:
    wxString m_oldCwd;
};

#endif

#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

// Set while a test shows a real modal dialog on purpose.
extern bool g_realDialogsAllowed;

// How many message boxes ExpectMessage has answered.
extern int g_messagesShown;

// A message box that must appear, holding `text`, answered with `answer`.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    ExpectMessage(const std::string& text, int answer = wxID_OK) : m_text(text), m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        ++g_messagesShown;
        std::string shown = dialog->GetMessage().utf8_str().data();
        EXPECT_NE(shown.find(m_text), std::string::npos) << "message: " << shown;
        return m_answer;
    }

private:
    std::string m_text;
    int m_answer;
};

class FolderFileDialog;

// How long a test that drives real windows waits for them before it fails:
// long enough for a machine busy with other builds and tests.
const int kRealInputTimeoutMs = 60000;

// Runs the real add chooser (folders and files, the first filter) in
// `folder`, with no script: `act` is called once with its dialog when the
// dialog is shown, active and settled in its place, and does what a user
// would; a dialog still open after kRealInputTimeoutMs is cancelled.
// Returns ShowModal's answer; `delivered` gets the paths.
int RunRealAddChooser(const std::string& folder, const std::function<void(FolderFileDialog* dialog)>& act,
                      std::vector<std::string>* delivered);

// Sends a list event of `type` to `list`.
void SendListEvent(wxListCtrl* list, wxEventType type, int column, long index, int key);

// Runs a menu or tool command of the frame.
void RunCommand(wxFrame* frame, int id);
