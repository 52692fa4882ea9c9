// A top-level window of the program that opens at the size and place it
// planned, inside the work area (window_fit.h), with its controls laid out
// before GTK first draws them.
#ifndef QUORVEL_GUI_COMMON_FITTED_FRAME_H
#define QUORVEL_GUI_COMMON_FITTED_FRAME_H

#include <wx/frame.h>

class FittedFrame : public wxFrame {
public:
    using wxFrame::wxFrame;

    // Sizes the window to `wanted` within the work area, places it, lays
    // it out and shows it. Called once, instead of the first Show.
    void ShowFitted(const wxSize& wanted);
};

#endif
