// The application object: builds the main window at start-up.
#ifndef QUORVEL_APP_QUORVEL_APP_H
#define QUORVEL_APP_QUORVEL_APP_H

#include <wx/app.h>

class QuorvelApp : public wxApp {
public:
    // Installs the image handlers, builds and shows the main window. The
    // command line is not examined.
    bool OnInit() override;
};

#endif
