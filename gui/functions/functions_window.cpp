/*
 * Lets the user browse functions, narrow them by words, by a complexity limit or to the
 * undocumented ones, and save the rows in view. The row source holds the functions and the two
 * switches, while the list, which owns the source, holds the word filter. Each control's event
 * runs ApplyFilter, which updates the source, then the list, then the status bar. OpenRow and
 * WriteCsv translate what the list shows back into source rows.
 */
#include "gui/functions/functions_window.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "gui/common/file_opener.h"
#include "gui/common/path_text.h"

namespace {

const int kFirstLimit = 15;

}  // namespace

FunctionsWindow::FunctionsWindow(wxWindow* parent, const wxString& name, std::vector<ListedFile> files,
                                 size_t baseLength)
    : ListWindow(parent, name.empty() ? wxString(wxS("Functions")) : wxS("Functions - ") + name, wxSize(900, 650),
                 wxS("Filter: words the file or name must hold"), 260) {
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    m_overOnly = new wxCheckBox(this, wxID_ANY, wxS("Over limit only"));
    m_undocumentedOnly = new wxCheckBox(this, wxID_ANY, wxS("Undocumented only"));
    // The range starts at 1, so a limit from this field is never the 0 that ApplyFilter uses for
    // "no limit".
    m_limit = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 100000,
                             kFirstLimit);
    bar->Add(m_filter, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    bar->Add(m_overOnly, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    bar->Add(new wxStaticText(this, wxID_ANY, wxS("Limit:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    bar->Add(m_limit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bar->Add(m_undocumentedOnly, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bar->Add(MakeSaveButton(), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    ReportListLook look;
    look.firstWidths = {260, 50, 50, 260, 50, 50, 50, 50, 50, 50};
    look.widestName = 500;
    // The Function column takes the room the others leave, and gives way
    // first on a small screen, so the measures stay in view.
    look.roomColumn = 3;
    look.roomStart = 260;
    look.roomLeast = 120;
    for (const char* tip : FunctionColumnTips()) look.tips.push_back(wxString::FromUTF8(tip));
    auto rows = std::make_unique<FunctionRowSource>(std::move(files), baseLength);
    // Taken before the move below, after which the list owns the source; the pointer must not be
    // used once the list is gone.
    m_rows = rows.get();
    PlaceList(bar, new ReportList(this, wxID_ANY, wxSize(700, 300), std::move(rows), look), 1);
    // Reads the item count from m_list, so the list must be placed first.
    ShowCounts();
    m_overOnly->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyFilter(); });
    m_undocumentedOnly->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyFilter(); });
    m_limit->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { ApplyFilter(); });
    // Typing a number raises text events, the arrows spin events. Where one change raises both,
    // the filter just runs again with the same values.
    m_limit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ApplyFilter(); });
}

void FunctionsWindow::ApplyFilter() {
    // 0 turns the limit off. Both switches are set before the list filters, so that it works with
    // the new values.
    m_rows->SetOverLimit(m_overOnly->GetValue() ? static_cast<uint32_t>(m_limit->GetValue()) : 0);
    m_rows->SetUndocumentedOnly(m_undocumentedOnly->GetValue());
    m_list->SetFilter(MakeRowFilter(TextToPath(m_filter->GetValue()), false));
    ShowCounts();
}

void FunctionsWindow::ShowCounts() {
    // The limit is read even while "Over limit only" is unticked, so the status bar still tells
    // how many functions exceed it.
    const int limit = m_limit->GetValue();
    SetStatusText(wxString::Format(wxS("%zu functions, %zu over %d, shown %ld"), m_rows->RowCount(),
                                   m_rows->CountOver(static_cast<uint32_t>(limit)), limit,
                                   static_cast<long>(m_list->GetItemCount())));
}

void FunctionsWindow::OpenRow(long item) {
    // SIZE_MAX means that the item has no row, and then nothing is opened.
    const size_t row = m_list->SourceRow(item);
    if (row != SIZE_MAX) OpenAtLine(this, m_rows->FileOf(row).c_str(), RowMetrics(m_rows->Rows(), m_rows->Rows().rows[row]).line);
}

bool FunctionsWindow::WriteCsv(FILE* out) const {
    FunctionRows shown;
    // The files are copied whole because each row refers to its file by position; leaving some out
    // would shift the rows to wrong paths.
    shown.files = m_rows->Rows().files;
    for (uint32_t row : m_list->ShownRows()) shown.rows.push_back(m_rows->Rows().rows[row]);
    const std::vector<ListedFile>& files = m_rows->Files();
    // FunctionFileRef::entry is the file's place in the source's list, from which the full path is
    // taken for the CSV.
    return WriteFunctionRows(
        shown, [&files](const FunctionFileRef& file) { return files[file.entry].path; }, FORMAT_CSV, out, false);
}
