// The application object: builds the main window at start-up.
#ifndef QUORVEL_GUI_APP_QUORVEL_GUI_APP_H
#define QUORVEL_GUI_APP_QUORVEL_GUI_APP_H

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/timer.h>

#include "gui/common/modal_windows.h"

class QuorvelApp : public wxApp {
public:
    // `startPaths`: the paths of the command line, read by main before wx
    // starts (wx sees no arguments).
    explicit QuorvelApp(std::vector<std::string> startPaths = {}) : m_startPaths(std::move(startPaths)) {}

    // Installs the image handlers and the signal handlers (an ending signal
    // removes an unfinished save; SIGTERM and SIGHUP close the main window as
    // Quit does), builds and shows the main window, which opens or adds the
    // start paths (or, without any, shows the add chooser).
    bool OnInit() override;
    int OnExit() override;

private:
    std::vector<std::string> m_startPaths;     // a project or paths to add, as given
    ModalWindows m_modals;                       // the modal windows open, to answer at a session's end
    std::unique_ptr<wxTimer> m_sessionEndWatch;  // acts on SIGTERM and SIGHUP from the event loop
};

#endif
