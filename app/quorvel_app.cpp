#include "app/quorvel_app.h"

#include <wx/image.h>
#include <wx/log.h>

#include "app/quorvel_frame.h"

bool QuorvelApp::OnInit() {
    // The library's own messages go to the terminal, never to a box that
    // would block the window.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    auto* frame = new QuorvelFrame(nullptr, wxID_ANY, m_startPaths);
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}
