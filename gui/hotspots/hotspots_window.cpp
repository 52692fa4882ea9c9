/*
 * Puts one count of changed files and functions on two tabs, each a sorted list over its own row
 * source, with one filter field, a CSV export and a map button. Filtering, opening and counting
 * act on m_list, so a tab change first switches lists and then filters again. A row on screen
 * leads through SourceRow to a row of the source, and for the CSV through the source's Order() to
 * the report's own index.
 */
#include "gui/hotspots/hotspots_window.h"

#include <wx/sizer.h>

#include "gui/common/file_opener.h"
#include "gui/common/path_text.h"
#include "hotspots/hotspot_report.h"

namespace {

// The column every list is sorted by at first: Score, last in both.
size_t ScoreColumn(const ReportLayout& layout) { return layout.columns.size() - 1; }

// The index `room` must lie within `widths`, since that column's first width also becomes its
// starting room.
ReportList* MakeList(wxWindow* parent, std::unique_ptr<RowSource> rows, std::vector<int> widths, int room) {
    ReportListLook look;
    look.firstWidths = std::move(widths);
    look.widestName = 500;
    // The name column takes the room the others leave and gives way first.
    look.roomColumn = room;
    // Read from the look, because `widths` has been moved from by now.
    look.roomStart = look.firstWidths[static_cast<size_t>(room)];
    look.roomLeast = 120;
    // Taken before the next line moves `rows` into the list.
    const size_t score = ScoreColumn(rows->Layout());
    auto* list = new ReportList(parent, wxID_ANY, wxSize(700, 300), std::move(rows), look);
    list->SortByColumn(static_cast<int>(score));
    return list;
}

}  // namespace

HotspotsWindow::HotspotsWindow(wxWindow* parent, const wxString& name, std::shared_ptr<const Hotspots> hotspots,
                               size_t baseLength)
    : ListWindow(parent, name.empty() ? wxString(wxS("Hotspots")) : wxS("Hotspots - ") + name, wxSize(1000, 650),
                 wxS("Filter: words the file or name must hold"), 260),
      m_hotspots(std::move(hotspots)) {
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    m_mapButton = new wxButton(this, wxID_ANY, wxS("Show on map"));
    // Off until SetMapHandler brings something for a click to call.
    m_mapButton->Disable();
    bar->Add(m_filter, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    bar->Add(m_mapButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    bar->Add(MakeSaveButton(), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_tabs = new wxNotebook(this, wxID_ANY);
    m_files = MakeList(m_tabs, std::make_unique<FileHotspotRowSource>(m_hotspots, baseLength),
                       {300, 60, 60, 60, 60, 90, 60, 60, 60, 60, 60, 70}, 0);
    // Room 2 makes the 220 pixel column the one that stretches; in the files' list it is the
    // first, at 300.
    m_functions = MakeList(m_tabs, std::make_unique<FunctionHotspotRowSource>(m_hotspots, baseLength),
                           {300, 50, 220, 60, 60, 60, 50, 50, 60, 70}, 2);
    // The page order matters: ShowsFunctions() and the handler below take page 1 for the
    // functions.
    m_tabs->AddPage(m_files, wxS("Files"), true);
    m_tabs->AddPage(m_functions, wxS("Functions"));
    PlaceLists(bar, m_tabs, {m_files, m_functions}, 1);
    m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        ShowList(event.GetSelection() == 1 ? m_functions : m_files);
        // A filter is set on the list in view only, so the list just switched to may still hold an
        // older text.
        ApplyFilter();
        event.Skip();
    });
    m_mapButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_showMap) m_showMap(*m_hotspots);
    });
    ShowCounts();
}

// The button's click reads m_showMap afresh, so the handler may be replaced at any time; an empty
// one turns the button off again.
void HotspotsWindow::SetMapHandler(std::function<void(const Hotspots&)> handler) {
    m_showMap = std::move(handler);
    m_mapButton->Enable(static_cast<bool>(m_showMap));
}

void HotspotsWindow::ApplyFilter() {
    m_list->SetFilter(MakeRowFilter(TextToPath(m_filter->GetValue()), false));
    ShowCounts();
}

// The first numbers cover the whole count, "shown" only the current list after its filter. With
// 500 commits in range and 120 read before a stop, the text says 380 not read.
void HotspotsWindow::ShowCounts() {
    wxString text = wxString::Format(wxS("%zu files, %zu functions changed; %zu commits read"),
                                     m_hotspots->files.size(), m_hotspots->functions.size(), m_hotspots->commits);
    if (m_hotspots->stopped) text += wxString::Format(wxS(" (stopped: %zu not read)"),
                                                      m_hotspots->commitsInRange - m_hotspots->commits);
    text += wxString::Format(wxS(", shown %ld"), static_cast<long>(m_list->GetItemCount()));
    SetStatusText(text);
}

// The casts hold because the constructor gave each list exactly that kind of source. A function
// opens at its line, a file in the desktop's application.
void HotspotsWindow::OpenRow(long item) {
    const size_t row = m_list->SourceRow(item);
    if (row == SIZE_MAX) return;
    if (ShowsFunctions()) {
        const auto* rows = static_cast<const FunctionHotspotRowSource*>(m_functions->Source());
        OpenAtLine(this, rows->FileOf(row).c_str(), rows->RowAt(row).line);
    } else {
        const auto* rows = static_cast<const FileHotspotRowSource*>(m_files->Source());
        OpenInDesktop(this, rows->RowAt(row).path.c_str());
    }
}

bool HotspotsWindow::WriteCsv(FILE* out) const {
    const bool functions = ShowsFunctions();
    const std::vector<uint32_t>& order =
        functions ? static_cast<const FunctionHotspotRowSource*>(m_functions->Source())->Order()
                  : static_cast<const FileHotspotRowSource*>(m_files->Source())->Order();
    // Order() turns the shown rows into report indices while keeping the order on screen: shown
    // rows 2, 0 with order 7, 4, 9 give 9, 7.
    std::vector<uint32_t> rows;
    for (uint32_t row : m_list->ShownRows()) rows.push_back(order[row]);
    return WriteHotspotRows(*m_hotspots, functions, rows, FORMAT_CSV, out, false);
}
