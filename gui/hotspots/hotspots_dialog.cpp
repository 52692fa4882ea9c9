/*
 * Asks for the commits to read, either from a day on or by a range. The constructor fills the
 * controls from a HotspotChoice, Choice() reads them back, and AskHotspotChoice joins the two,
 * writing to the caller's choice only after OK. A static hook can answer in place of ShowModal.
 */
#include "gui/hotspots/hotspots_dialog.h"

#include <ctime>

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Created at the first call and empty until set; the reference lets the setter replace it.
std::function<bool(HotspotsDialog*)>& DialogHook() {
    static std::function<bool(HotspotsDialog*)> hook;
    return hook;
}

}  // namespace

HotspotsDialog::HotspotsDialog(wxWindow* parent, const HotspotChoice& start, const wxString& name, int64_t now)
    : wxDialog(parent, wxID_ANY, wxS("Hotspots of ") + name) {
    // Starts the radio group that m_range joins, so one of the two is on at a time.
    m_since = new wxRadioButton(this, wxID_ANY, wxS("Commits since (YYYY-MM-DD):"), wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP);
    // The day is worked out from the `now` passed in, not from the clock, so a fixed `now` gives a
    // fixed day.
    m_day = new wxTextCtrl(this, wxID_ANY,
                           wxString::FromUTF8(start.since.empty() ? DayAYearBefore(now) : start.since));
    m_range = new wxRadioButton(this, wxID_ANY, wxS("Range (A..B, A..):"));
    m_rangeText = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(start.range));
    (start.byRange ? m_range : m_since)->SetValue(true);
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 8));
    grid->AddGrowableCol(1);
    grid->Add(m_since, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_day, 0, wxEXPAND);
    grid->Add(m_range, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_rangeText, 0, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 1, wxEXPAND | wxALL, 12);
    column->Add(new wxStaticText(this, wxID_ANY,
                                 wxS("Each file and function: how often it changed, by whom, and how complex it is.")),
                0, wxLEFT | wxRIGHT, 12);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 12);
    SetSizerAndFit(column);
    // Typing in a field picks its way.
    m_day->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_since->SetValue(true); });
    // Also fires when code calls SetValue on the field, so filling the range picks it.
    m_rangeText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_range->SetValue(true); });
}

// Both texts are kept whichever way is on; byRange alone tells which one counts. The day is passed
// on as typed, with no check here.
HotspotChoice HotspotsDialog::Choice() const {
    HotspotChoice choice;
    choice.byRange = m_range->GetValue();
    choice.since = m_day->GetValue().utf8_string();
    choice.range = m_rangeText->GetValue().utf8_string();
    return choice;
}

bool AskHotspotChoice(wxWindow* parent, HotspotChoice* choice, const wxString& name) {
    HotspotsDialog dialog(parent, *choice, name, static_cast<int64_t>(time(nullptr)));
    // The hook runs on the finished dialog, before Choice() reads the controls.
    const bool ok = DialogHook() ? DialogHook()(&dialog) : dialog.ShowModal() == wxID_OK;
    if (ok) *choice = dialog.Choice();
    return ok;
}

// Passing an empty function makes AskHotspotChoice show the dialog again.
void SetHotspotsDialogHook(std::function<bool(HotspotsDialog*)> hook) { DialogHook() = std::move(hook); }
