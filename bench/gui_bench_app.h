// What the desktop program's benchmarks share: wx started by hand with an
// application that opens no window of its own, a stopwatch, and the peak
// memory of the process.
#ifndef QUORVEL_BENCH_GUI_BENCH_APP_H
#define QUORVEL_BENCH_GUI_BENCH_APP_H

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/listctrl.h>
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

// Scrolls `list` from its first row to its last in about 400 jumps, as a
// drag of the scroll bar does, each view drawn; prints the time and returns
// the slowest view's.
inline double ScrollEveryRow(wxListCtrl* list) {
    const long rows = list->GetItemCount();
    const long step = std::max<long>({1, list->GetCountPerPage(), rows / 400});
    double slowestPage = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long row = 0; row < rows; row += step) {
        const auto pageStart = std::chrono::steady_clock::now();
        list->EnsureVisible(std::min(rows - 1, row + step - 1));
        list->Update();
        slowestPage = std::max(slowestPage, Seconds(pageStart));
    }
    printf("scrolled through %ld rows, %ld at a jump: %.2f s, slowest view %.4f s\n", rows, step, Seconds(start),
           slowestPage);
    return slowestPage;
}

#endif
