#include "gui/compare/compare_window.h"

#include <sys/stat.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "compare/compare_report.h"
#include "gui/common/cell_text.h"
#include "gui/common/file_opener.h"
#include "gui/common/list_copy.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "gui/common/report_page_file.h"
#include "gui/common/window_keys.h"
#include "model/readable_file.h"
#include "model/write_file.h"

namespace {

wxString BaseText(const std::string& base) {
    return base.empty() ? wxString(wxS("(above the first folders)")) : PathToDisplay(base.c_str());
}

// "N rows: A added, R removed, C changed, S same", a run's folders each
// a row, and ", U unreadable" where a side could not count some files.
wxString Summary(const std::vector<CompareRow>& rows) {
    size_t counts[COMPARE_UNREADABLE + 1] = {0, 0, 0, 0, 0};
    for (const CompareRow& r : rows) counts[r.status <= COMPARE_UNREADABLE ? r.status : uint8_t{COMPARE_SAME}] += r.levels;
    wxString text = wxString::Format(wxS("%zu rows: %zu added, %zu removed, %zu changed, %zu same"),
                                     counts[0] + counts[1] + counts[2] + counts[3] + counts[4],
                                     counts[COMPARE_ADDED], counts[COMPARE_REMOVED], counts[COMPARE_CHANGED],
                                     counts[COMPARE_SAME]);
    if (counts[COMPARE_UNREADABLE] > 0) text += wxString::Format(wxS(", %zu unreadable"), counts[COMPARE_UNREADABLE]);
    return text;
}

}  // namespace

CompareWindow::CompareWindow(wxWindow* parent, const wxString& oldName, Comparison comparison)
    : FittedFrame(parent, wxID_ANY, wxS("Compare: ") + oldName, wxDefaultPosition, wxSize(900, 650)) {
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    auto* bases = new wxStaticText(this, wxID_ANY,
                                   wxS("Old: ") + BaseText(comparison.oldBase) + wxS("    New: ") +
                                       BaseText(comparison.newBase),
                                   wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
    m_filter = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(220, -1));
    m_filter->SetHint(wxS("Filter: words the name must hold"));
    m_filesOnly = new wxCheckBox(this, wxID_ANY, wxS("Files only"));
    m_changedOnly = new wxCheckBox(this, wxID_ANY, wxS("Changed only"));
    auto* save = new wxButton(this, wxID_ANY, wxS("Save as CSV..."));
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
    m_rows = rows.get();
    m_list = new ReportList(this, wxID_ANY, wxSize(600, 300), std::move(rows), look);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(bar, 0, wxEXPAND | wxTOP | wxBOTTOM, 4);
    column->Add(m_list, 1, wxEXPAND);
    SetSizer(column);
    CreateStatusBar(2);
    SetStatusText(summary);
    ShowRowCount();
    m_changedOnly->Bind(wxEVT_CHECKBOX, &CompareWindow::OnChangedOnly, this);
    m_filesOnly->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyFilter(); });
    m_filter->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ApplyFilter(); });
    save->Bind(wxEVT_BUTTON, &CompareWindow::OnSaveCsv, this);
    report->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        const wxString path = m_chooseReport ? m_chooseReport() : wxString();
        if (!path.empty()) ExportReport(path);
    });
    m_functions->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_compareFunctions) m_compareFunctions();
    });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { OpenRow(event.GetIndex()); });
    Bind(wxEVT_CHAR_HOOK, &CompareWindow::OnKey, this);
}

wxSize CompareWindow::WantedSize() const {
    const wxSize outside = GetSize() - GetClientSize();
    return wxSize(m_list->WantedWidth() + outside.x, GetSize().y);
}

void CompareWindow::ApplyFilter() {
    m_list->SetFilter(MakeRowFilter(TextToPath(m_filter->GetValue()), m_filesOnly->GetValue()));
    ShowRowCount();
}

void CompareWindow::ShowRowCount() {
    SetStatusText(RowsShownText(static_cast<size_t>(m_list->GetItemCount()), m_rows->RowCount()), 1);
}

void CompareWindow::OnKey(wxKeyEvent& event) {
    if (!HandleListWindowKey(this, event, m_list, m_filter, [this]() { ApplyFilter(); })) event.Skip();
}

void CompareWindow::CopySelected() {
    CopySelectedRows(*m_list);
}

std::string CompareWindow::FileOfRow(long item) const {
    const size_t row = m_list->SourceRow(item);
    if (row == SIZE_MAX) return std::string();
    const CompareEntry entry = m_rows->EntryAt(row);
    const CompareRow* r = entry.row;
    if (r->type != NODE_FILE) return std::string();
    const std::string& base = r->status == COMPARE_REMOVED ? m_oldBase : m_newBase;
    const std::string name = m_rows->NameOf(entry);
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
    m_rows->SetChangedOnly(m_changedOnly->GetValue());
    m_list->ShowRows();
    ShowRowCount();
}

void CompareWindow::OnSaveCsv(wxCommandEvent&) {
    if (!m_chooseCsv) return;
    wxString path = m_chooseCsv();
    if (!path.empty()) SaveCsv(path);
}

bool CompareWindow::SaveCsv(const wxString& path) {
    int error = WriteFileWith(TextToPath(path).c_str(), [&](FILE* out) {
        const std::vector<uint32_t> shown = m_list->ShownRows();
        return WriteCompareReport(m_rows->Rows(), m_rows->Names(), FORMAT_CSV, out, false, &shown);
    });
    if (error == 0) return true;
    ShowProblem(this, wxS("Save as CSV"), wxS("Cannot save ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(error)));
    return false;
}

void CompareWindow::SetFunctionsHandler(std::function<void()> handler) {
    m_compareFunctions = std::move(handler);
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
    page.comparison = &comparison;
    page.comparedWith = TextToPath(m_oldName);
    return SaveReportPage(this, path, page);
}
