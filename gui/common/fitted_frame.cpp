#include "gui/common/fitted_frame.h"

#include "gui/common/window_fit.h"

void FittedFrame::ShowFitted(const wxSize& wanted) {
    FitToWorkArea(this, wanted);
    // wx on GTK holds back a window's first show until the window manager
    // has said how wide its frame is, and under some window managers
    // (openbox) GTK then lays the window out at 2x1 pixels first: its menu
    // bar and toolbar cannot be drawn that small, and GTK warns on stderr.
    // Shown at once, the window is laid out at the size just given; the
    // frame's width is allowed for in the work area instead.
    m_deferShow = false;
    SendSizeEvent();
    Show(true);
}
