/*
 * Shows the outcome of comparing functions in a filterable list and saves the rows in view as CSV.
 * The constructor hands the comparison to a row source, which the list then owns, and m_rows stays
 * behind as a plain pointer for switches and lookups. Typing in the field and ticking the box both
 * lead to ApplyFilter, which sets the source's switch, then the list's filter, then the count in
 * the status bar. Opening a file and SaveCsv go from list items back to source rows, so they
 * follow the filter and order on screen.
 */
#include "gui/functions/function_compare_window.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "gui/common/cell_text.h"
#include "gui/common/file_opener.h"
#include "gui/common/list_copy.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "gui/common/window_keys.h"
#include "model/readable_file.h"
#include "model/write_file.h"

namespace {

wxString Summary(const FunctionComparison& comparison) {
    // Indexed by status, so COMPARE_UNREADABLE must stay the highest value a row can hold. A row
    // with that status counts in the total but has no figure of its own, so the four figures can
    // add up to less than the total.
    size_t counts[COMPARE_UNREADABLE + 1] = {0, 0, 0, 0, 0};
    for (const FunctionCompareRow& row : comparison.rows) counts[row.status]++;
    return wxString::Format(wxS("%zu functions: %zu added, %zu removed, %zu changed, %zu same"),
                            comparison.rows.size(), counts[COMPARE_ADDED], counts[COMPARE_REMOVED],
                            counts[COMPARE_CHANGED], counts[COMPARE_SAME]);
}

}  // namespace

// The rows point into `sides`. Moving the vector hands over its storage, so the elements stay
// where they are and those pointers remain valid.
FunctionCompareWindow::FunctionCompareWindow(wxWindow* parent, const wxString& oldName, FunctionComparison comparison,
                                             std::vector<FunctionFiles> sides, const std::string& newBase,
                                             const std::string& oldBase)
    : FittedFrame(parent, wxID_ANY, wxS("Compare functions: ") + oldName, wxDefaultPosition, wxSize(1100, 650)),
      m_sides(std::move(sides)) {
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    m_filter = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(260, -1));
    m_filter->SetHint(wxS("Filter: words the file or name must hold"));
    m_changedOnly = new wxCheckBox(this, wxID_ANY, wxS("Changed only"));
    auto* save = new wxButton(this, wxID_ANY, wxS("Save as CSV..."));
    bar->Add(m_filter, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    bar->Add(m_changedOnly, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bar->Add(save, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // Must be taken here: the comparison is moved into the row source a few lines below.
    const wxString summary = Summary(comparison);
    ReportListLook look;
    look.firstWidths = {240, 50, 50, 220, 55, 50, 45, 95, 50, 55, 70, 80, 90};
    look.widestName = 500;
    auto rows = std::make_unique<FunctionCompareRowSource>(std::move(comparison), newBase, oldBase);
    m_rows = rows.get();
    m_list = new ReportList(this, wxID_ANY, wxSize(800, 300), std::move(rows), look);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(bar, 0, wxEXPAND | wxTOP | wxBOTTOM, 4);
    column->Add(m_list, 1, wxEXPAND);
    SetSizer(column);
    CreateStatusBar(2);
    SetStatusText(summary);
    m_filter->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ApplyFilter(); });
    m_changedOnly->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyFilter(); });
    save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Without a chooser the button does nothing, and an empty path from it ends the save
        // without a message.
        if (!m_chooseCsv) return;
        const wxString path = m_chooseCsv();
        if (!path.empty()) SaveCsv(path);
    });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) {
        // Items count the rows shown, while FileOf wants the position in the source, so the item
        // is translated first; SIZE_MAX means there is no such row.
        const size_t row = m_list->SourceRow(event.GetIndex());
        if (row != SIZE_MAX) OpenInDesktop(this, m_rows->FileOf(row).c_str());
    });
    Bind(wxEVT_CHAR_HOOK, &FunctionCompareWindow::OnKey, this);
}

void FunctionCompareWindow::ApplyFilter() {
    // The switch is set before the list filters, and the item count is read last because it
    // depends on both.
    m_rows->SetChangedOnly(m_changedOnly->GetValue());
    m_list->SetFilter(MakeRowFilter(TextToPath(m_filter->GetValue()), false));
    SetStatusText(RowsShownText(static_cast<size_t>(m_list->GetItemCount()), m_rows->RowCount()), 1);
}

void FunctionCompareWindow::OnKey(wxKeyEvent& event) {
    // A key that is not handled must be skipped, or the char hook would swallow it and typing
    // would not reach the filter field.
    if (!HandleListWindowKey(this, event, m_list, m_filter, [this]() { ApplyFilter(); })) event.Skip();
}

bool FunctionCompareWindow::SaveCsv(const wxString& path) {
    FunctionComparison shown;
    shown.files = m_rows->Comparison().files;
    // ShownRows gives positions in the source's rows, so the CSV gets the rows in the list's
    // order.
    for (uint32_t row : m_list->ShownRows()) shown.rows.push_back(m_rows->Comparison().rows[row]);
    int error = WriteFileWith(TextToPath(path).c_str(),
                              [&](FILE* out) { return WriteFunctionComparison(shown, FORMAT_CSV, out, false); });
    if (error == 0) return true;
    ShowProblem(this, wxS("Save as CSV"), wxS("Cannot save ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(error)));
    return false;
}
