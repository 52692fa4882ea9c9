#include "gui/app/quorvel_app.h"

#include <wx/image.h>
#include <wx/log.h>

#include <csignal>

#include "gui/app/quorvel_frame.h"
#include "model/write_file.h"

namespace {

// The signal of a session's end (SIGHUP at a logout, SIGTERM), noted by
// the handler and acted on from the event loop, where files may be written.
volatile sig_atomic_t g_sessionEnd = 0;

void NoteSessionEnd(int signal) { g_sessionEnd = signal; }

// Looks for a noted session end a few times a second and closes the main
// window as Quit does, so a project with unsaved changes is kept first. A
// modal window open (a chooser, a question) is answered with Cancel first,
// one at a time, innermost first: the main window must not close under
// its loop. A command in progress (an Add, an Update) is let finish: its
// rows are part of what is kept.
class SessionEndWatch : public wxTimer {
public:
    explicit SessionEndWatch(ModalWindows* modals) : m_modals(modals) {}

    void Notify() override {
        if (g_sessionEnd == 0) return;
        if (m_modals->AnyOpen()) {
            m_modals->CancelInnermost();
            return;
        }
        auto* frame = dynamic_cast<QuorvelFrame*>(wxTheApp->GetTopWindow());
        if (frame != nullptr && frame->IsRunningCommand()) return;
        g_sessionEnd = 0;
        if (frame != nullptr) {
            frame->Close(false);
        } else {
            wxTheApp->ExitMainLoop();
        }
    }

private:
    ModalWindows* m_modals;  // the modal windows open
};

const int kSessionEndPollMs = 200;

}  // namespace

bool QuorvelApp::OnInit() {
    // The library's own messages go to the terminal, never to a box that
    // would block the window.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    RemoveUnfinishedWritesOnSignals();
    std::signal(SIGTERM, NoteSessionEnd);
    std::signal(SIGHUP, NoteSessionEnd);
    m_modals.Register();
    m_sessionEndWatch = std::make_unique<SessionEndWatch>(&m_modals);
    m_sessionEndWatch->Start(kSessionEndPollMs);
    auto* frame = new QuorvelFrame(nullptr, wxID_ANY, m_startPaths);
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

int QuorvelApp::OnExit() {
    m_sessionEndWatch.reset();
    return wxApp::OnExit();
}
