// The choice of the measure a history chart shows, as the History dialog
// and the History window both offer it: LOC, LLOC, CommL, Size, Files,
// Comment Ratio, and the measures of the functions (Functions, CCN Max,
// CCN Mean, Functions over the limit).
#ifndef QUORVEL_GUI_HISTORY_MEASURE_CHOICE_H
#define QUORVEL_GUI_HISTORY_MEASURE_CHOICE_H

#include <cstdint>

#include <wx/choice.h>

#include "model/measure.h"

// A new choice of the measures with `measure` selected (LOC when it is
// none of them); the measures of functions only with `functions` (a chart
// of revisions counted without them has none to show).
wxChoice* MakeMeasureChoice(wxWindow* parent, Measure measure, bool functions = true);

// The measure selected in a choice MakeMeasureChoice made.
Measure ChosenMeasure(const wxChoice* choice);

#endif
