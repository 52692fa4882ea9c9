// Times the Functions window on a very large project: the main window
// opens PROJECT.qvp (its peak memory noted), Project > Functions reads every
// file's functions and opens the window, its list is sorted by a click on
// every header, twice, filtered by a word as typed, and scrolled from the
// first row to the last in 400 jumps. Prints every step's time, the longest
// pause, and the peak memory (VmHWM) against the main window's. Then View >
// "Function columns" is turned on and the main list sorted by each of the
// three, twice. Run under Xvfb: gui_functions_bench PROJECT.qvp
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/menu.h>

#include "gui/app/quorvel_frame.h"
#include "bench/gui_bench_app.h"
#include "gui/functions/functions_window.h"
#include "gui/list/stat_list_ctrl.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: gui_functions_bench PROJECT.qvp\n");
        return 2;
    }
    if (!StartBenchApp(argv)) return 2;
    auto* frame = new QuorvelFrame(nullptr, wxID_ANY, {argv[1]});
    wxTheApp->ProcessPendingEvents();
    frame->List()->Update();
    const long mainPeak = PeakKilobytes();
    printf("%s opened: %d rows, peak memory %ld KB\n", argv[1], frame->List()->GetItemCount(), mainPeak);

    frame->SetUpdateProgressDelay(1000000);  // no progress window: the reading alone is timed
    auto start = std::chrono::steady_clock::now();
    FunctionsWindow* window = frame->ShowFunctions();
    if (window == nullptr) return 1;
    ReportList* list = window->List();
    list->Update();
    double longest = 0;
    printf("Functions window opened: %.2f s, %zu functions\n", Seconds(start), list->Source()->RowCount());

    for (int column = 0; column < list->GetColumnCount(); ++column) {
        for (int click = 0; click < 2; ++click) {
            start = std::chrono::steady_clock::now();
            list->SortByColumn(column);
            list->Update();
            const double taken = Seconds(start);
            longest = std::max(longest, taken);
            printf("sort by column %d: %.3f s\n", column, taken);
        }
    }
    const std::string word = "alloc";
    for (size_t typed = 1; typed <= word.size(); ++typed) {
        start = std::chrono::steady_clock::now();
        window->FilterField()->SetValue(wxString::FromUTF8(word.substr(0, typed)));
        list->Update();
        const double taken = Seconds(start);
        longest = std::max(longest, taken);
        printf("filter \"%s\": %.3f s, %d shown\n", word.substr(0, typed).c_str(), taken, list->GetItemCount());
    }
    window->FilterField()->SetValue(wxString());
    const double slowestPage = ScrollEveryRow(list);
    longest = std::max(longest, slowestPage);
    const long peak = PeakKilobytes();
    printf("longest pause: %.2f s; peak memory %ld KB, %ld KB above the main window's\n", longest, peak,
           peak - mainPeak);
    window->Destroy();

    start = std::chrono::steady_clock::now();
    frame->GetMenuBar()->Check(frame->CMD_FUNCTION_COLUMNS, true);
    wxCommandEvent columns(wxEVT_MENU, frame->CMD_FUNCTION_COLUMNS);
    frame->GetEventHandler()->ProcessEvent(columns);
    frame->List()->Update();
    printf("function columns shown: %.2f s\n", Seconds(start));
    for (int column = 7; column < frame->List()->GetColumnCount(); ++column) {
        for (int click = 0; click < 2; ++click) {
            start = std::chrono::steady_clock::now();
            wxListEvent header(wxEVT_LIST_COL_CLICK, frame->List()->GetId());
            header.m_col = column;
            header.SetEventObject(frame->List());
            frame->List()->GetEventHandler()->ProcessEvent(header);
            frame->List()->Update();
            printf("main list sorted by column %d: %.3f s\n", column, Seconds(start));
        }
    }
    frame->Destroy();
    wxEntryCleanup();
    return 0;
}
