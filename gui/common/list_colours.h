// The colours of the program's lists: the system's text and background
// (so a dark theme gives light text on dark rows), and the green of added
// rows and the red of removed ones, each made to read on that background.
#ifndef QUORVEL_GUI_COMMON_LIST_COLOURS_H
#define QUORVEL_GUI_COMMON_LIST_COLOURS_H

#include <wx/colour.h>
#include <wx/window.h>

// Invariant: every text colour has a contrast of at least 4.5 to 1 with
// the background, on a light and on a dark theme.
struct ListColours {
    wxColour text;        // a row's text
    wxColour background;  // a row's background
    wxColour added;       // the text of an added row
    wxColour removed;     // the text of a removed row
};

// The colours for a list in `window`'s theme.
ListColours ListColoursFor(const wxWindow* window);

// Contrast of two colours as WCAG 2 measures it, 1 to 21.
double ContrastRatio(const wxColour& a, const wxColour& b);

#endif
