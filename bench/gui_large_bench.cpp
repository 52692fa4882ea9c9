// Times the desktop program on a very large project: the main window opens
// PROJECT.qvp, its list is sorted by a click on every column header, twice,
// then scrolled from the first row to the last in 400 jumps, as a drag of
// the scroll bar does, each view drawn. Prints every step's time, the longest pause, and the peak memory
// (VmHWM). Run under Xvfb: gui_large_bench PROJECT.qvp
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <wx/app.h>
#include <wx/log.h>

#include "gui/app/quorvel_frame.h"
#include "bench/gui_bench_app.h"
#include "gui/common/progress_window.h"
#include "gui/list/stat_list_ctrl.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: gui_large_bench PROJECT.qvp\n");
        return 2;
    }
    if (!StartBenchApp(argv)) return 2;

    // While the Open runs, its progress window is the program answering:
    // the pauses are the gaps between its updates.
    auto start = std::chrono::steady_clock::now();
    auto answered = start;
    double longest = 0;
    SetProgressHook([&](wxProgressDialog*) {
        longest = std::max(longest, Seconds(answered));
        answered = std::chrono::steady_clock::now();
    });
    auto* frame = new QuorvelFrame(nullptr, wxID_ANY, {argv[1]});
    wxTheApp->ProcessPendingEvents();  // the start-up Open runs once the window is up
    StatListCtrl* list = frame->List();
    list->Update();
    SetProgressHook(nullptr);
    longest = std::max(longest, Seconds(answered));
    printf("%s opened in the main window: %.2f s, %d rows; longest time without an answer %.2f s\n", argv[1],
           Seconds(start), list->GetItemCount(), longest);

    for (int column = 1; column < list->GetColumnCount(); ++column) {
        for (int click = 0; click < 2; ++click) {
            wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
            event.SetColumn(column);
            start = std::chrono::steady_clock::now();
            list->GetEventHandler()->ProcessEvent(event);
            list->Update();
            const double taken = Seconds(start);
            longest = std::max(longest, taken);
            printf("sort by column %d %s: %.3f s\n", column, list->SortDescending() ? "descending" : "ascending ",
                   taken);
        }
    }

    const double slowestPage = ScrollEveryRow(list);
    longest = std::max(longest, slowestPage);
    printf("longest pause: %.2f s; peak memory %ld KB\n", longest, PeakKilobytes());
    frame->Destroy();
    wxEntryCleanup();
    return 0;
}
