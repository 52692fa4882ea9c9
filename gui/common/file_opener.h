// Opening a file in the application the desktop registered for it.
#ifndef QUORVEL_GUI_COMMON_FILE_OPENER_H
#define QUORVEL_GUI_COMMON_FILE_OPENER_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/window.h>

// Hands `path` to the desktop's opener (xdg-open) as one argument, never
// through a shell command line, and as a file:// address, so that no name
// is taken for a web address or an option; the window never waits for it.
// When the opener cannot start, or ends with a failure, or `path` is not
// absolute (only a crafted project holds such a name), the "Open File"
// message names the file, over `parent` while it lives.
void OpenInDesktop(wxWindow* parent, const char* path);

// Opens `path` at `line` in the user's editor (QUORVEL_EDITOR, or an
// editor $VISUAL or $EDITOR names that takes a line), its arguments run as
// they are; with none, as OpenInDesktop does.
void OpenAtLine(wxWindow* parent, const char* path, uint32_t line);

// While set, OpenAtLine hands the editor's arguments here instead of
// running them (tests see what would run).
void SetEditorHook(std::function<void(const std::vector<std::string>& argv)> hook);

// While set, OpenInDesktop hands its path here instead of to the desktop
// (tests see what would be opened).
void SetOpenerHook(std::function<void(const char* path)> hook);

// The "Open File" message about `path`, for a file that cannot be opened.
void ShowCannotOpen(wxWindow* parent, const wxString& path);

#endif
