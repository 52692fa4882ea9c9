// The entry point of quorvel, the desktop program.
#include <cstdio>
#include <cstdlib>

#include "app/quorvel_app.h"

wxIMPLEMENT_APP_NO_MAIN(QuorvelApp);

int main(int argc, char** argv) {
    const char* x11 = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as unset. Testing before wxEntry lets the program
    // explain itself on the terminal before the toolkit starts.
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
        fputs("quorvel: no display to open a window on; quorvel-cli counts from the command line\n", stderr);
        return 1;
    }
    return wxEntry(argc, argv);
}
