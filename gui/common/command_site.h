// Where a command of a feature runs: the window that owns its messages and
// progress windows, the project it works on, and how the desktop program
// asks for the files its windows export to. The main window makes one for
// each command; the feature's commands sit beside their windows and reach
// the main window through nothing else.
#ifndef QUORVEL_GUI_COMMON_COMMAND_SITE_H
#define QUORVEL_GUI_COMMON_COMMAND_SITE_H

#include <cstdint>
#include <functional>

#include <wx/string.h>
#include <wx/window.h>

#include "session/project_session.h"

// What a window exports, which says the chooser's file types.
enum : uint8_t {
    EXPORT_CSV,      // a list's rows as CSV
    EXPORT_REPORT,   // a report page
    EXPORT_PICTURE,  // a map or chart as PNG or SVG
};

// The save chooser of an export over `parent`, titled `title`, with the
// types of `kind` (EXPORT_*); the path chosen, or empty when cancelled.
using ExportChooser = std::function<wxString(wxWindow* parent, const wxString& title, uint8_t kind)>;

// Invariant: `owner` and `session` outlive the command.
struct CommandSite {
    wxWindow* owner;          // parent of the command's windows, progress and messages
    ProjectSession* session;  // the project
    int progressDelayMs;      // a count shorter than this shows no progress window
    ExportChooser chooseExport;  // how its windows ask where to export
};

#endif
