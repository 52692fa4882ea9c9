// The keys of the windows a project opens beside the main one (the map,
// the comparison): Escape and Ctrl+W close the window, Ctrl+Q quits and F1
// shows About, as they do in the main window. The main window takes the
// last two as the menu commands wxID_EXIT and wxID_ABOUT.
#ifndef QUORVEL_GUI_COMMON_WINDOW_KEYS_H
#define QUORVEL_GUI_COMMON_WINDOW_KEYS_H

#include <functional>

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

// Acts on one of those keys pressed in `window`; false for any other key.
// Escape is offered to `escapeFirst` first (a filter field that empties
// itself takes it), where the window gives one.
bool HandleWindowKey(wxFrame* window, const wxKeyEvent& event, const std::function<bool()>& escapeFirst = nullptr);

// The keys of a window of a list with a filter field: Ctrl+C copies the
// list's selected rows (in the filter field, its text is copied as usual);
// Escape empties a filter field that holds text (and `refilter` runs), else
// closes the window; then the keys of HandleWindowKey. False for any other
// key.
bool HandleListWindowKey(wxFrame* window, const wxKeyEvent& event, wxListCtrl* list, wxTextCtrl* filter,
                         const std::function<void()>& refilter);

#endif
