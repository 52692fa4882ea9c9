/*
 * Lays out the window of one comparison and joins its controls to the list of rows. The
 * constructor moves the rows and names into a row source that the list takes over, and keeps a
 * plain pointer to that source for the later methods. The filter and the check boxes change what
 * the list shows, and the count in the status bar is renewed after each change. The bases stay in
 * the window because the rows hold relative names, which FileOfRow joins to a base to open a file.
 */
#include "gui/compare/compare_window.h"

#include <sys/stat.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "compare/compare_report.h"
#include "gui/common/cell_text.h"
#include "gui/common/file_opener.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "gui/common/report_page_file.h"

namespace {

// An empty base gets words of its own, so that the label does not stand blank after "Old: ".
wxString BaseText(const std::string& base) {
    return base.empty() ? wxString(wxS("(above the first folders)")) : PathToDisplay(base.c_str());
}

// "N rows: A added, R removed, C changed, S same", a run's folders each
// a row, and ", U unreadable" where a side could not count some files.
wxString Summary(const std::vector<CompareRow>& rows) {
    size_t counts[COMPARE_UNREADABLE + 1] = {0, 0, 0, 0, 0};
    // The status is the index of its count; one above COMPARE_UNREADABLE falls under "same", so
    // that it cannot write past the array. Adding `levels` instead of 1 makes a run of three
    // folders count as three rows.
    for (const CompareRow& r : rows) counts[r.status <= COMPARE_UNREADABLE ? r.status : uint8_t{COMPARE_SAME}] += r.levels;
    // The total takes in the unreadable rows: 2 added, 1 changed, 6 same and 1 unreadable make "10
    // rows", and the addition below names the one the four counts leave over.
    wxString text = wxString::Format(wxS("%zu rows: %zu added, %zu removed, %zu changed, %zu same"),
                                     counts[0] + counts[1] + counts[2] + counts[3] + counts[4],
                                     counts[COMPARE_ADDED], counts[COMPARE_REMOVED], counts[COMPARE_CHANGED],
                                     counts[COMPARE_SAME]);
    if (counts[COMPARE_UNREADABLE] > 0) text += wxString::Format(wxS(", %zu unreadable"), counts[COMPARE_UNREADABLE]);
    return text;
}

}  // namespace

CompareWindow::CompareWindow(wxWindow* parent, const wxString& oldName, Comparison comparison)
    : ListWindow(parent, wxS("Compare: ") + oldName, wxSize(900, 650), wxS("Filter: words the name must hold"), 220) {
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    auto* bases = new wxStaticText(this, wxID_ANY,
                                   wxS("Old: ") + BaseText(comparison.oldBase) + wxS("    New: ") +
                                       BaseText(comparison.newBase),
                                   wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
    m_filesOnly = new wxCheckBox(this, wxID_ANY, wxS("Files only"));
    m_changedOnly = new wxCheckBox(this, wxID_ANY, wxS("Changed only"));
    auto* save = MakeSaveButton();
    auto* report = new wxButton(this, wxID_ANY, wxS("Export report..."));
    m_functions = new wxButton(this, wxID_ANY, wxS("Functions"));
    m_functions->Hide();
    bar->Add(bases, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    bar->Add(m_filter, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bar->Add(m_filesOnly, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bar->Add(m_changedOnly, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bar->Add(m_functions, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    bar->Add(save, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    bar->Add(report, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_oldName = oldName;
    // Made before the rows are moved into the source further down; after that comparison.rows can
    // no longer be counted on to hold them.
    const wxString summary = Summary(comparison.rows);
    m_oldBase = comparison.oldBase;
    m_newBase = comparison.newBase;
    ReportListLook look;
    look.firstWidths = {50, 300, 40, 60, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
    look.firstSort = 1;  // Name
    look.roomColumn = 1;
    look.roomStart = 240;
    look.roomLeast = 240;
    look.widestName = 600;
    look.tenPoints = true;
    auto rows = std::make_unique<CompareRowSource>(std::move(comparison.rows), std::move(comparison.names));
    // Taken before `rows` is moved into the list, since the unique_ptr is null afterwards. The
    // source belongs to the list from then on, so this pointer must not be deleted here.
    m_rows = rows.get();
    PlaceList(bar, new ReportList(this, wxID_ANY, wxSize(600, 300), std::move(rows), look), 2);
    SetStatusText(summary);
    ShowRowCount();
    m_changedOnly->Bind(wxEVT_CHECKBOX, &CompareWindow::OnChangedOnly, this);
    m_filesOnly->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyFilter(); });
    report->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // A missing chooser and a cancelled choice both give an empty path, and then nothing is
        // written.
        const wxString path = m_chooseReport ? m_chooseReport() : wxString();
        if (!path.empty()) ExportReport(path);
    });
    m_functions->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_compareFunctions) m_compareFunctions();
    });
}

void CompareWindow::ApplyFilter() {
    m_list->SetFilter(MakeRowFilter(TextToPath(m_filter->GetValue()), m_filesOnly->GetValue()));
    ShowRowCount();
}

void CompareWindow::ShowRowCount() {
    SetStatusText(RowsShownText(static_cast<size_t>(m_list->GetItemCount()), m_rows->RowCount()), 1);
}

std::string CompareWindow::FileOfRow(long item) const {
    // An item is a place in the list as it is now sorted and filtered, so it is turned into the
    // source's row number first. SIZE_MAX stands for no row and gives the same "" as a folder.
    const size_t row = m_list->SourceRow(item);
    if (row == SIZE_MAX) return std::string();
    const CompareEntry entry = m_rows->EntryAt(row);
    const CompareRow* r = entry.row;
    if (r->type != NODE_FILE) return std::string();
    const std::string& base = r->status == COMPARE_REMOVED ? m_oldBase : m_newBase;
    const std::string name = m_rows->NameOf(entry);
    // With the base "/src" the name "ui/a.c" gives "/src/ui/a.c"; with "/" it gives "/ui/a.c",
    // without a doubled slash; with no base the name stands as it is.
    return base.empty() ? name : base == "/" ? "/" + name : base + "/" + name;
}

// A removed file is opened from the old side while it still exists there;
// a file gone from the disk is named as such, not as one that no
// application could open.
void CompareWindow::OpenRow(long item) {
    const std::string file = FileOfRow(item);
    if (file.empty()) return;
    struct stat st;
    if (stat(file.c_str(), &st) != 0) {
        ShowProblem(this, wxS("Open File"), PathToDisplay(file.c_str()) + wxS(" is not on disk any more"));
        return;
    }
    OpenInDesktop(this, file.c_str());
}

void CompareWindow::OnChangedOnly(wxCommandEvent&) {
    // The source gets the flag before the list picks its rows again, and the count comes last
    // because it reads the list's new item count.
    m_rows->SetChangedOnly(m_changedOnly->GetValue());
    m_list->ShowRows();
    ShowRowCount();
}

bool CompareWindow::WriteCsv(FILE* out) const {
    const std::vector<uint32_t> shown = m_list->ShownRows();
    return WriteCompareReport(m_rows->Rows(), m_rows->Names(), FORMAT_CSV, out, false, &shown);
}

void CompareWindow::SetFunctionsHandler(std::function<void()> handler) {
    m_compareFunctions = std::move(handler);
    // An empty handler hides the button again. Layout then shares out the bar anew, as a sizer
    // gives a hidden button no room.
    m_functions->Show(static_cast<bool>(m_compareFunctions));
    Layout();
}

bool CompareWindow::ExportReport(const wxString& path) {
    Comparison comparison;
    comparison.rows = m_rows->Rows();
    comparison.names = m_rows->Names();
    comparison.oldBase = m_oldBase;
    comparison.newBase = m_newBase;
    HtmlReportInput page;
    page.countedAt = PageTimeNow();
    // The page holds a pointer to the local copy, which therefore has to live until SaveReportPage
    // returns.
    page.comparison = &comparison;
    page.comparedWith = TextToPath(m_oldName);
    return SaveReportPage(this, path, page);
}
