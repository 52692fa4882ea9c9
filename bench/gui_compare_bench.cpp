// Times the comparison window of the desktop program: the main window
// opens NEW.qvp, Compare with project takes OLD.qvp, then the window's list
// is sorted by a click on every column header, twice. Run under Xvfb:
// gui_compare_bench OLD.qvp NEW.qvp
#include <chrono>
#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/log.h>

#include "gui/app/quorvel_frame.h"
#include "bench/gui_bench_app.h"
#include "gui/compare/compare_window.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: gui_compare_bench OLD.qvp NEW.qvp\n");
        return 2;
    }
    if (!StartBenchApp(argv)) return 2;

    auto start = std::chrono::steady_clock::now();
    auto* frame = new QuorvelFrame(nullptr, wxID_ANY, {argv[2]});
    wxTheApp->ProcessPendingEvents();  // the start-up Open runs once the window is up
    printf("%s opened in the main window: %.2f s\n", argv[2], Seconds(start));
    start = std::chrono::steady_clock::now();
    CompareWindow* window = frame->CompareWithProjectFile(wxString::FromUTF8(argv[1]));
    if (window == nullptr) return 1;
    ReportList* list = window->List();
    printf("compared with %s in a window: %.2f s, %d rows\n", argv[1], Seconds(start), list->GetItemCount());
    double slowest = 0;
    for (int column = 1; column < list->GetColumnCount(); ++column) {
        for (int click = 0; click < 2; ++click) {
            wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
            event.SetColumn(column);
            start = std::chrono::steady_clock::now();
            list->GetEventHandler()->ProcessEvent(event);
            double taken = Seconds(start);
            slowest = std::max(slowest, taken);
            wxListItem header;
            header.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(column, header);
            printf("sort by %-10s %s: %.3f s\n", std::string(header.GetText().utf8_str()).c_str(),
                   list->SortDescending() ? "descending" : "ascending ", taken);
        }
    }
    printf("slowest sort of the %d rows: %.3f s\n", list->GetItemCount(), slowest);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxEntryCleanup();
    return 0;
}
