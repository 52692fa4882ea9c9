// The GUI tests run inside one wx application, started without a main
// window. An assertion of the library fails the test instead of opening a
// dialog, and any modal dialog that no test expects fails the test and is
// cancelled, so nothing can wait for a user.
#include <cstdlib>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/modalhook.h>

bool g_realDialogsAllowed = false;
int g_messagesShown = 0;

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void AssertToFailure(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}

class UnexpectedDialogs : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        if (g_realDialogsAllowed) return wxID_NONE;
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog->GetTitle().utf8_str().data() << "\"";
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace


int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Opening a file never starts the tester's own editor.
    for (const char* name : {"QUORVEL_EDITOR", "VISUAL", "EDITOR"}) unsetenv(name);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot start wx: no display?\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler(AssertToFailure);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    UnexpectedDialogs hook;
    hook.Register();
    int result = RUN_ALL_TESTS();
    hook.Unregister();
    wxEntryCleanup();
    return result;
}
