/*
 * Shows a comparison of functions in a list whose rows can be narrowed, opened and saved. The
 * constructor keeps the sides in the window, since the rows point into them, and moves the
 * comparison into a row source that the list takes over. The later methods turn places in the list
 * into row numbers of that source and read the rows from its comparison.
 */
#include "gui/compare/function_compare_window.h"

#include <wx/sizer.h>

#include "gui/common/cell_text.h"
#include "gui/common/file_opener.h"
#include "gui/common/path_text.h"
#include "report/function_report.h"

namespace {

wxString Summary(const FunctionComparison& comparison) {
    size_t counts[COMPARE_UNREADABLE + 1] = {0, 0, 0, 0, 0};
    // Each status is an index here, so it must not exceed COMPARE_UNREADABLE. A row of that status
    // is part of the total but has no count of its own in the text.
    for (const FunctionCompareRow& row : comparison.rows) counts[row.status]++;
    return wxString::Format(wxS("%zu functions: %zu added, %zu removed, %zu changed, %zu same"),
                            comparison.rows.size(), counts[COMPARE_ADDED], counts[COMPARE_REMOVED],
                            counts[COMPARE_CHANGED], counts[COMPARE_SAME]);
}

}  // namespace

FunctionCompareWindow::FunctionCompareWindow(wxWindow* parent, const wxString& oldName, FunctionComparison comparison,
                                             std::vector<FunctionFiles> sides, const std::string& newBase,
                                             const std::string& oldBase)
    : ListWindow(parent, wxS("Compare functions: ") + oldName, wxSize(1100, 650),
                 wxS("Filter: words the file or name must hold"), 260),
      m_sides(std::move(sides)) {
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    m_changedOnly = new wxCheckBox(this, wxID_ANY, wxS("Changed only"));
    bar->Add(m_filter, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    bar->Add(m_changedOnly, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bar->Add(MakeSaveButton(), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // Counted before the comparison is moved into the row source below.
    const wxString summary = Summary(comparison);
    ReportListLook look;
    look.firstWidths = {240, 50, 50, 220, 55, 50, 45, 95, 50, 55, 50, 55, 45, 70, 80, 90, 80};
    look.widestName = 500;
    for (const char* tip : FunctionColumnTips()) look.tips.push_back(wxString::FromUTF8(tip));
    auto rows = std::make_unique<FunctionCompareRowSource>(std::move(comparison), newBase, oldBase);
    m_rows = rows.get();
    PlaceList(bar, new ReportList(this, wxID_ANY, wxSize(800, 300), std::move(rows), look), 2);
    SetStatusText(summary);
    m_changedOnly->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyFilter(); });
}

void FunctionCompareWindow::ApplyFilter() {
    // Set before SetFilter, so that the rows picked there meet both conditions and the count below
    // is that of the final list.
    m_rows->SetChangedOnly(m_changedOnly->GetValue());
    m_list->SetFilter(MakeRowFilter(TextToPath(m_filter->GetValue()), false));
    SetStatusText(RowsShownText(static_cast<size_t>(m_list->GetItemCount()), m_rows->RowCount()), 1);
}

void FunctionCompareWindow::OpenRow(long item) {
    const size_t row = m_list->SourceRow(item);
    if (row == SIZE_MAX) return;
    // A function of the new side opens at its line; a removed one's file
    // as it is (its line was the old side's).
    const FunctionCompareRow& r = m_rows->Comparison().rows[row];
    // Without a shown side, or with an index past its functions, there is no line to read, so the
    // file opens as a removed function's does.
    if (r.status == COMPARE_REMOVED || r.shown == nullptr || r.index >= r.shown->functions.size()) {
        OpenInDesktop(this, m_rows->FileOf(row).c_str());
    } else {
        OpenAtLine(this, m_rows->FileOf(row).c_str(), r.shown->functions[r.index].line);
    }
}

bool FunctionCompareWindow::WriteCsv(FILE* out) const {
    FunctionComparison shown;
    // A row names its file by the number in this table, so the table is copied whole: leaving
    // files out would shift the numbers.
    shown.files = m_rows->Comparison().files;
    for (uint32_t row : m_list->ShownRows()) shown.rows.push_back(m_rows->Comparison().rows[row]);
    return WriteFunctionComparison(shown, FORMAT_CSV, out, false);
}
