/*
 * Builds the dialog from a HistoryChoice and reads one back from its controls. AskHistoryChoice
 * ties the two together: it makes the dialog from the caller's choice, gets a yes or no from the
 * user or from the hook, and only on yes overwrites that choice. The hook lives in one static
 * function shared by AskHistoryChoice and SetHistoryDialogHook.
 */
#include "gui/history/history_dialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "gui/history/measure_choice.h"

namespace {

// Empty until set, and returned by reference so that the setter can replace it.
std::function<bool(HistoryDialog*)>& DialogHook() {
    static std::function<bool(HistoryDialog*)> hook;
    return hook;
}

}  // namespace

HistoryDialog::HistoryDialog(wxWindow* parent, const HistoryChoice& start, const wxString& name)
    : wxDialog(parent, wxID_ANY, wxS("History of ") + name) {
    // wxRB_GROUP starts the group; the two radio buttons created after it join it, so turning one
    // on turns the others off.
    m_last = new wxRadioButton(this, wxID_ANY, wxS("Last commits of the current branch:"), wxDefaultPosition,
                               wxDefaultSize, wxRB_GROUP);
    // A start count of 0 becomes 20, while 50 stays 50.
    m_count = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                             100000, static_cast<int>(start.count < 1 ? 20 : start.count));
    m_tags = new wxRadioButton(this, wxID_ANY, wxS("Tags matching:"));
    m_pattern = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(start.pattern.empty() ? "*" : start.pattern));
    m_range = new wxRadioButton(this, wxID_ANY, wxS("Range or list (A..B, A.., R1,R2):"));
    m_rangeText = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(start.range));
    // Function measures are offered too, since nothing is counted yet: the measure picked here
    // decides whether functions are read.
    m_measure = MakeMeasureChoice(this, start.measure);
    (start.way == CHOOSE_TAGS ? m_tags : start.way == CHOOSE_RANGE ? m_range : m_last)->SetValue(true);

    auto* grid = new wxFlexGridSizer(2, wxSize(8, 8));
    grid->AddGrowableCol(1);
    grid->Add(m_last, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_count, 0, wxEXPAND);
    grid->Add(m_tags, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pattern, 0, wxEXPAND);
    grid->Add(m_range, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_rangeText, 0, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, wxS("Measure:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_measure, 0, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 1, wxEXPAND | wxALL, 12);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(column);
    // Typing in a field picks its way.
    m_count->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { m_last->SetValue(true); });
    // wxTextCtrl::SetValue sends this event too, so code that fills the pattern also picks the
    // tags.
    m_pattern->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_tags->SetValue(true); });
    m_rangeText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_range->SetValue(true); });
}

// Reads the fields of the ways not picked as well, so their text is there again when the dialog
// next starts from this choice.
HistoryChoice HistoryDialog::Choice() const {
    const uint8_t way = m_tags->GetValue() ? CHOOSE_TAGS : m_range->GetValue() ? CHOOSE_RANGE : CHOOSE_LAST_COMMITS;
    return HistoryChoice{way, static_cast<size_t>(m_count->GetValue()), m_pattern->GetValue().utf8_string(),
                         m_rangeText->GetValue().utf8_string(), ChosenMeasure(m_measure)};
}

bool AskHistoryChoice(wxWindow* parent, HistoryChoice* choice, const wxString& name) {
    HistoryDialog dialog(parent, *choice, name);
    // The hook gets a dialog fully built but not shown, so it can set the controls before Choice()
    // reads them.
    const bool ok = DialogHook() ? DialogHook()(&dialog) : dialog.ShowModal() == wxID_OK;
    if (ok) *choice = dialog.Choice();
    return ok;
}

// An empty function brings the real dialog back.
void SetHistoryDialogHook(std::function<bool(HistoryDialog*)> hook) { DialogHook() = std::move(hook); }
