// The entry point of quorvel, the desktop program.
#include <cstdio>
#include <cstdlib>

#include <wx/init.h>
#include <wx/log.h>

#include "report/report_text.h"
#include "startup/command_line.h"
#include "gui/app/quorvel_app.h"
#include "quorvel_version.h"

wxIMPLEMENT_APP_NO_MAIN(QuorvelApp);

namespace {

int NoDisplay() {
    fputs("quorvel: no display to open a window on; quorvel-cli counts from the command line\n", stderr);
    return 1;
}

}  // namespace

// --help and --version need no display; a usage error exits 2 with its
// line, shown as names are, and where help is.
int main(int argc, char** argv) {
    CommandLine line;
    std::string error;
    if (!ParseCommandLine(argc, argv, &line, &error)) {
        fprintf(stderr, "quorvel: %s\nTry 'quorvel --help'.\n", Printable(error.c_str()).c_str());
        return 2;
    }
    if (line.help) {
        fputs(CommandLineUsage(), stdout);
        return 0;
    }
    if (line.version) {
        printf("%s\n", QUORVEL_VERSION);
        return 0;
    }
    const char* x11 = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) return NoDisplay();
    wxApp::SetInstance(new QuorvelApp(line.paths));
    int wxArgc = 1;
    {
        // A display that is named but cannot be reached fails GTK's start;
        // wx would report that in a message box, which needs the display
        // and aborts the program. It is said on the terminal instead.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxLogNull quiet;
        if (!wxEntryStart(wxArgc, argv)) return NoDisplay();
    }
    int status = 1;
    if (wxTheApp->CallOnInit()) {
        status = wxTheApp->OnRun();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return status;
}
