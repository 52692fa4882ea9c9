// What the desktop program's benchmarks share: wx started by hand with an
// application that opens no window of its own, a stopwatch, and the peak
// memory of the process.
#ifndef QUORVEL_BENCH_GUI_BENCH_APP_H
#define QUORVEL_BENCH_GUI_BENCH_APP_H

#include <chrono>
#include <cstdio>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Starts wx as the program's main does, its messages on stderr; false
// without a display.
inline bool StartBenchApp(char** argv) {
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv)) return false;
    wxTheApp->CallOnInit();
    delete wxLog::SetActiveTarget(new wxLogStderr);
    return true;
}

inline double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The process's peak resident memory so far (VmHWM), in KB; -1 when unknown.
inline long PeakKilobytes() {
    FILE* status = fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    long peak = -1;
    while (fgets(line, sizeof line, status) != nullptr) {
        if (sscanf(line, "VmHWM: %ld kB", &peak) == 1) break;
    }
    fclose(status);
    return peak;
}

#endif
