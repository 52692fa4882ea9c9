/*
 * Builds the window of a comparison and saves its rows as CSV. The constructor reads the bases and
 * the summary from the comparison, then moves the rows into the list, which holds them from then
 * on. The check box and the save button act on that list, so a saved file follows what it shows at
 * that moment.
 */
#include "compare/gui/compare_window.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "compare/compare_report.h"
#include "gui_common/message_box.h"
#include "gui_common/path_text.h"
#include "model/readable_file.h"
#include "model/write_file.h"

namespace {

// An empty base has no path to display, so a phrase stands in for it.
wxString BaseText(const std::string& base) {
    return base.empty() ? wxString(wxS("(above the first folders)")) : PathToDisplay(base.c_str());
}

// "N rows: A added, R removed, C changed, S same".
wxString Summary(const std::vector<CompareRow>& rows) {
    size_t counts[4] = {0, 0, 0, 0};
    for (const CompareRow& r : rows) ++counts[r.status & 3];
    return wxString::Format(wxS("%zu rows: %zu added, %zu removed, %zu changed, %zu same"), rows.size(),
                            counts[COMPARE_ADDED], counts[COMPARE_REMOVED], counts[COMPARE_CHANGED],
                            counts[COMPARE_SAME]);
}

}  // namespace

CompareWindow::CompareWindow(wxWindow* parent, const wxString& oldName, Comparison comparison)
    : wxFrame(parent, wxID_ANY, wxS("Compare: ") + oldName, wxDefaultPosition, wxSize(1250, 650)) {
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    // A long pair of paths is shortened in the middle, and the text keeps the width the sizer
    // gives it.
    auto* bases = new wxStaticText(this, wxID_ANY,
                                   wxS("Old: ") + BaseText(comparison.oldBase) + wxS("    New: ") +
                                       BaseText(comparison.newBase),
                                   wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
    m_changedOnly = new wxCheckBox(this, wxID_ANY, wxS("Changed only"));
    auto* save = new wxButton(this, wxID_ANY, wxS("Save as CSV..."));
    bar->Add(bases, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    bar->Add(m_changedOnly, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bar->Add(save, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // Counted before the rows are moved into the list on the next line, after which the vector can
    // no longer be relied on. The text covers the whole comparison and is not updated by "Changed
    // only".
    const wxString summary = Summary(comparison.rows);
    m_list = new CompareListCtrl(this, wxID_ANY, std::move(comparison.rows));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(bar, 0, wxEXPAND | wxTOP | wxBOTTOM, 4);
    column->Add(m_list, 1, wxEXPAND);
    SetSizer(column);
    // The status bar has to exist before SetStatusText can write to it.
    CreateStatusBar(1);
    SetStatusText(summary);
    m_changedOnly->Bind(wxEVT_CHECKBOX, &CompareWindow::OnChangedOnly, this);
    save->Bind(wxEVT_BUTTON, &CompareWindow::OnSaveCsv, this);
}

void CompareWindow::OnChangedOnly(wxCommandEvent&) { m_list->SetChangedOnly(m_changedOnly->GetValue()); }

void CompareWindow::OnSaveCsv(wxCommandEvent&) {
    // Without a chooser set the button does nothing; calling an empty std::function would throw.
    if (!m_chooseCsv) return;
    wxString path = m_chooseCsv();
    if (!path.empty()) SaveCsv(path);
}

bool CompareWindow::SaveCsv(const wxString& path) {
    const std::vector<CompareRow> rows = m_list->ShownRows();
    // WriteFileWith gives 0 on success and otherwise an error code, which ErrorText puts into
    // words for the message.
    int error = WriteFileWith(TextToPath(path).c_str(), [&](FILE* out) {
        return WriteCompareReport(rows, FORMAT_CSV, out);
    });
    if (error == 0) return true;
    ShowProblem(this, wxS("Save as CSV"), wxS("Cannot save ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(error)));
    return false;
}
