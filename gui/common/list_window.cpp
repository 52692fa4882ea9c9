/*
 * Joins the filter field, the list and the shared keys into one window, while derived classes
 * supply the rows through ApplyFilter, OpenRow and WriteCsv. A derived constructor makes its bar
 * and list and then calls PlaceList or PlaceLists, which sets the list that the keys, copying and
 * WantedSize work on.
 */
#include "gui/common/list_window.h"

#include "gui/common/list_copy.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "gui/common/window_keys.h"
#include "model/readable_file.h"
#include "model/write_file.h"

ListWindow::ListWindow(wxWindow* parent, const wxString& title, const wxSize& size, const wxString& hint,
                       int filterWidth)
    : FittedFrame(parent, wxID_ANY, title, wxDefaultPosition, size) {
    m_filter = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(filterWidth, -1));
    m_filter->SetHint(hint);
    // ApplyFilter is pure virtual here, so nothing in this constructor may change the text once
    // the handler is bound.
    m_filter->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ApplyFilter(); });
    Bind(wxEVT_CHAR_HOOK, &ListWindow::OnKey, this);
}

wxButton* ListWindow::MakeSaveButton() {
    auto* save = new wxButton(this, wxID_ANY, wxS("Save as CSV..."));
    save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Calling an empty std::function would throw, so without a chooser the button does
        // nothing.
        if (!m_chooseCsv) return;
        const wxString path = m_chooseCsv();
        if (!path.empty()) SaveCsv(path);
    });
    return save;
}

void ListWindow::PlaceList(wxBoxSizer* bar, ReportList* list, int fields) { PlaceLists(bar, list, {list}, fields); }

void ListWindow::PlaceLists(wxBoxSizer* bar, wxWindow* body, const std::vector<ReportList*>& lists, int fields) {
    // `lists` must hold at least one list, as front() of an empty vector is undefined.
    m_list = lists.front();
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(bar, 0, wxEXPAND | wxTOP | wxBOTTOM, 4);
    column->Add(body, 1, wxEXPAND);
    SetSizer(column);
    CreateStatusBar(fields);
    for (ReportList* list : lists) {
        // OpenRow gets the row number but not the list it came from, so a window of several lists
        // has to know which one is in view.
        list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { OpenRow(event.GetIndex()); });
    }
}

wxSize ListWindow::WantedSize() const {
    // The frame's own borders are added to the list's width: 700 wanted with 10 outside gives 710.
    // The height stays as it is.
    const wxSize outside = GetSize() - GetClientSize();
    return wxSize(m_list->WantedWidth() + outside.x, GetSize().y);
}

void ListWindow::OnKey(wxKeyEvent& event) {
    // A key not handled has to be skipped, or it would never reach the control that has the focus.
    if (!HandleListWindowKey(this, event, m_list, m_filter, [this]() { ApplyFilter(); })) event.Skip();
}

void ListWindow::CopySelected() { CopySelectedRows(*m_list); }

bool ListWindow::SaveCsv(const wxString& path) {
    int error = WriteFileWith(TextToPath(path).c_str(), [&](FILE* out) { return WriteCsv(out); });
    if (error == 0) return true;
    ShowProblem(this, wxS("Save as CSV"), wxS("Cannot save ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(error)));
    return false;
}
