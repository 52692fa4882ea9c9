// Times the Add command of the desktop program on a folder tree, through
// the real CtrFileDir walk with its progress window (only the chooser is
// answered by a script), then the Update command, then sorting the list by
// every column, then the project map window (opened, each measure laid out
// and drawn, a resize). Run under Xvfb: gui_add_bench FOLDER
#include <chrono>
#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/image.h>
#include <wx/log.h>

#include "gui/addfiles/file_chooser.h"
#include "addfiles/name_list.h"
#include "gui/app/quorvel_frame.h"
#include "bench/gui_bench_app.h"
#include "gui/common/progress_window.h"
#include "gui/list/stat_list_ctrl.h"
#include "model/tree_sort.h"
#include "gui/treemap/map_window.h"

namespace {

// Lets the window be shown and painted before the clock is read.
void PaintNow(wxWindow* window) {
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    window->Update();
}

// Sorts the list by a click on every header, twice each.
void TimeSorts(StatListCtrl* list) {
    const char* titles[] = {"Name", "Size", "LOC", "LLOC", "CommL", "Comment Ratio"};
    for (int column = 1; column <= 6; ++column) {
        for (int click = 0; click < 2; ++click) {
            wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
            event.SetColumn(column);
            const auto start = std::chrono::steady_clock::now();
            list->GetEventHandler()->ProcessEvent(event);
            printf("sort by %-13s %s: %.3f s\n", titles[column - 1],
                   list->SortDescending() ? "descending" : "ascending ", Seconds(start));
        }
    }
}

// Opens the map window, lays it out by every measure, and resizes it.
void TimeMap(QuorvelFrame* frame) {
    auto start = std::chrono::steady_clock::now();
    wxCommandEvent map(wxEVT_MENU, frame->CMD_PROJECT_MAP);
    frame->OnProjectMap(map);
    PaintNow(frame->Map());
    printf("project map window opened: %.3f s, %zu entries drawn\n", Seconds(start),
           frame->Map()->Canvas()->Entries().size());
    for (Measure measure : {Measure::Size, Measure::Loc, Measure::Lloc, Measure::Comml}) {
        start = std::chrono::steady_clock::now();
        frame->Map()->Canvas()->SetAreaMeasure(measure);
        printf("map by %-5s laid out and drawn: %.3f s\n", MeasureName(measure), Seconds(start));
    }
    start = std::chrono::steady_clock::now();
    frame->Map()->Canvas()->SetSize(wxSize(1600, 1000));
    PaintNow(frame->Map());  // the layout after a resize waits for the paint
    printf("map resized to 1600x1000, laid out and drawn: %.3f s\n", Seconds(start));
}

// Stop pressed during a second Add (New, whose start-up chooser adds the
// folder again), once it has run 0.3 s: how long until the command has
// ended and the list shows what was counted.
void TimeStop(QuorvelFrame* frame) {
    const auto addStart = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point pressed;
    bool stopPressed = false;
    SetProgressHook([&](wxProgressDialog* window) {
        if (stopPressed || Seconds(addStart) < 0.3) return;
        stopPressed = true;
        pressed = std::chrono::steady_clock::now();
        wxWindow* button = window->FindWindow(wxID_CANCEL);
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    });
    wxCommandEvent again(wxEVT_MENU, frame->CMD_NEW_PROJECT);
    frame->OnNewProject(again);
    SetProgressHook(nullptr);
    if (stopPressed) {
        printf("Stop during an Add, pressed after %.2f s: the Add ended %.0f ms later, %d rows\n",
               std::chrono::duration<double>(pressed - addStart).count(), Seconds(pressed) * 1000.0,
               frame->List()->GetItemCount());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: gui_add_bench FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    size_t slash = folder.rfind('/');
    std::string parent = slash == 0 ? "/" : folder.substr(0, slash);
    std::string name = folder.substr(slash + 1);

    if (!StartBenchApp(argv)) return 2;
    wxInitAllImageHandlers();
    // An active loop for the yields that let the map window be painted.
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);

    bool added = false;
    SetChooserScript([&](const ChooserRequest&) {
        ChooserOutcome outcome{false, 0, STATUS_READY, {}, {}, {}, {}, 1, {}};
        if (!added) {
            outcome.status = STATUS_OK;
            outcome.names = {name};
            outcome.folder = parent;
            added = true;
        }
        return outcome;
    });
    auto start = std::chrono::steady_clock::now();
    auto* frame = new QuorvelFrame(nullptr, wxID_ANY);  // its start-up Add takes the folder
    wxTheApp->ProcessPendingEvents();                   // which runs once the window is up
    double add = Seconds(start);
    StatListCtrl* list = frame->List();
    printf("Add of %s through the GUI: %.2f s, %d rows\n", folder.c_str(), add, list->GetItemCount());
    fflush(stdout);
    start = std::chrono::steady_clock::now();
    wxCommandEvent update(wxEVT_MENU, TOOL_UPDATE);
    frame->OnUpdateStatistics(update);
    printf("Update of %s through the GUI: %.2f s, %d rows\n", folder.c_str(), Seconds(start), list->GetItemCount());
    TimeSorts(list);
    TimeMap(frame);
    printf("peak memory of the program: %ld KB\n", PeakKilobytes());
    added = false;
    TimeStop(frame);
    SetChooserScript(nullptr);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxEntryCleanup();
    return 0;
}
