// Where the program's windows open: wholly inside the work area (the
// screen less its panels) of the display that holds them, never wider or
// taller than it, and not moved or grown again by the program once shown.
#ifndef QUORVEL_GUI_COMMON_WINDOW_FIT_H
#define QUORVEL_GUI_COMMON_WINDOW_FIT_H

#include <wx/gdicmn.h>
#include <wx/toplevel.h>

// Gives a window not yet shown its size and place: `wanted` shrunk to the
// work area (its minimum size too, so it can never be made larger than the
// screen), cascaded from the parent's window when there is one (offset by
// a title bar's height for each of the parent's windows open), else centred
// on the work area.
void FitToWorkArea(wxTopLevelWindow* window, const wxSize& wanted);

// The size of the work area a window not yet shown would open in.
wxSize WorkAreaSize(const wxWindow* window);

#endif
