#include "gui/functions/functions_window.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "gui/common/file_opener.h"
#include "gui/common/list_copy.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "gui/common/window_keys.h"
#include "model/readable_file.h"
#include "model/write_file.h"

namespace {

const int kFirstLimit = 15;

}  // namespace

FunctionsWindow::FunctionsWindow(wxWindow* parent, const wxString& name, std::vector<ListedFile> files,
                                 size_t baseLength)
    : FittedFrame(parent, wxID_ANY, name.empty() ? wxString(wxS("Functions")) : wxS("Functions - ") + name,
                  wxDefaultPosition, wxSize(900, 650)) {
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    m_filter = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(260, -1));
    m_filter->SetHint(wxS("Filter: words the file or name must hold"));
    m_overOnly = new wxCheckBox(this, wxID_ANY, wxS("Over limit only"));
    m_limit = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 100000,
                             kFirstLimit);
    auto* save = new wxButton(this, wxID_ANY, wxS("Save as CSV..."));
    bar->Add(m_filter, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    bar->Add(m_overOnly, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    bar->Add(new wxStaticText(this, wxID_ANY, wxS("Limit:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    bar->Add(m_limit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bar->Add(save, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    ReportListLook look;
    look.firstWidths = {260, 50, 50, 260, 50, 50, 50, 50, 50, 50};
    look.widestName = 500;
    auto rows = std::make_unique<FunctionRowSource>(std::move(files), baseLength);
    m_rows = rows.get();
    m_list = new ReportList(this, wxID_ANY, wxSize(700, 300), std::move(rows), look);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(bar, 0, wxEXPAND | wxTOP | wxBOTTOM, 4);
    column->Add(m_list, 1, wxEXPAND);
    SetSizer(column);
    CreateStatusBar(1);
    ShowCounts();
    m_filter->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ApplyFilter(); });
    m_overOnly->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyFilter(); });
    m_limit->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { ApplyFilter(); });
    m_limit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ApplyFilter(); });
    save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (!m_chooseCsv) return;
        const wxString path = m_chooseCsv();
        if (!path.empty()) SaveCsv(path);
    });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { OpenRow(event.GetIndex()); });
    Bind(wxEVT_CHAR_HOOK, &FunctionsWindow::OnKey, this);
}

wxSize FunctionsWindow::WantedSize() const {
    const wxSize outside = GetSize() - GetClientSize();
    return wxSize(m_list->WantedWidth() + outside.x, GetSize().y);
}

void FunctionsWindow::ApplyFilter() {
    const uint32_t limit = m_overOnly->GetValue() ? static_cast<uint32_t>(m_limit->GetValue()) : 0;
    m_rows->SetOverLimit(limit);
    m_list->SetFilter(MakeRowFilter(TextToPath(m_filter->GetValue()), false));
    ShowCounts();
}

void FunctionsWindow::ShowCounts() {
    const int limit = m_limit->GetValue();
    SetStatusText(wxString::Format(wxS("%zu functions, %zu over %d, shown %ld"), m_rows->RowCount(),
                                   m_rows->CountOver(static_cast<uint32_t>(limit)), limit,
                                   static_cast<long>(m_list->GetItemCount())));
}

void FunctionsWindow::OnKey(wxKeyEvent& event) {
    if (!HandleListWindowKey(this, event, m_list, m_filter, [this]() { ApplyFilter(); })) event.Skip();
}

void FunctionsWindow::CopySelected() { CopySelectedRows(*m_list); }

void FunctionsWindow::OpenRow(long item) {
    const size_t row = m_list->SourceRow(item);
    if (row != SIZE_MAX) OpenInDesktop(this, m_rows->FileOf(row).c_str());
}

bool FunctionsWindow::SaveCsv(const wxString& path) {
    FunctionRows shown;
    shown.files = m_rows->Rows().files;
    for (uint32_t row : m_list->ShownRows()) shown.rows.push_back(m_rows->Rows().rows[row]);
    const std::vector<ListedFile>& files = m_rows->Files();
    int error = WriteFileWith(TextToPath(path).c_str(), [&](FILE* out) {
        return WriteFunctionRows(
            shown, [&files](const FunctionFileRef& file) { return files[file.entry].path; }, FORMAT_CSV, out, false);
    });
    if (error == 0) return true;
    ShowProblem(this, wxS("Save as CSV"), wxS("Cannot save ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(error)));
    return false;
}
