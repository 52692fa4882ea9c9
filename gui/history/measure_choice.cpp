/*
 * Fills a wxChoice from kMeasures and maps its selection back by position, so measures left out
 * without `functions` must stand after those kept, or the positions would name the wrong measure.
 */
#include "gui/history/measure_choice.h"

#include "history/history_chart.h"
#include "history/history_rows.h"
#include "model/tree_sort.h"

namespace {

// The measures, in the choice's order.
const Measure kMeasures[] = {Measure::Loc,   Measure::Lloc,      Measure::Comml,  Measure::Size,
                             Measure::Files, Measure::Ratio,     Measure::Functions, Measure::CcnMax,
                             Measure::CcnMean, Measure::CcnOver, Measure::CogcMax, Measure::CogcMean};

}  // namespace

wxChoice* MakeMeasureChoice(wxWindow* parent, Measure measure, bool functions) {
    auto* choice = new wxChoice(parent, wxID_ANY);
    for (Measure m : kMeasures) {
        if (!functions && IsFunctionMeasure(m)) continue;
        choice->Append(wxString::FromUTF8(MeasureName(m)));
        // The entry just appended is the last, at GetCount() - 1.
        if (m == measure) choice->SetSelection(static_cast<int>(choice->GetCount() - 1));
    }
    if (choice->GetSelection() == wxNOT_FOUND) choice->SetSelection(0);
    return choice;
}

// Position 2 gives Comml; no selection (-1) gives the first, Loc.
Measure ChosenMeasure(const wxChoice* choice) {
    const int at = choice->GetSelection();
    return at >= 0 && static_cast<size_t>(at) < sizeof kMeasures / sizeof kMeasures[0] ? kMeasures[at] : kMeasures[0];
}
