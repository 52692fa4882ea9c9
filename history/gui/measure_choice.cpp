/*
 * Builds a choice of history measures and turns its selection back into a measure, both through
 * one table.
 */
#include "history/gui/measure_choice.h"

#include "history/history_chart.h"
#include "history/history_rows.h"
#include "model/tree_sort.h"

namespace {

// The measures, in the choice's order.
const uint8_t kMeasures[] = {KEY_LOC,           KEY_LLOC,        KEY_COMML,        KEY_SIZE,
                             HISTORY_FILES,     KEY_RATIO,       HISTORY_FUNCTIONS, HISTORY_CCN_MAX,
                             HISTORY_CCN_MEAN,  HISTORY_CCN_OVER};

}  // namespace

wxChoice* MakeMeasureChoice(wxWindow* parent, uint8_t measure, bool functions) {
    auto* choice = new wxChoice(parent, wxID_ANY);
    for (uint8_t m : kMeasures) {
        // Skipped measures must stand after all kept ones in the table, or ChosenMeasure would
        // read a shifted position.
        if (!functions && IsFunctionMeasure(m)) continue;
        choice->Append(wxString::FromUTF8(ChartMeasureName(m)));
        if (m == measure) choice->SetSelection(static_cast<int>(choice->GetCount() - 1));
    }
    if (choice->GetSelection() == wxNOT_FOUND) choice->SetSelection(0);
    return choice;
}

uint8_t ChosenMeasure(const wxChoice* choice) {
    const int at = choice->GetSelection();
    // The entries are single bytes, so sizeof is their count. No selection gives the first
    // measure.
    return at >= 0 && static_cast<size_t>(at) < sizeof kMeasures ? kMeasures[at] : kMeasures[0];
}
