// What a map's areas, a history's chart and its rows show of a file, a
// folder or a revision: a measure. A type of its own, apart from the keys
// the project list and the reports sort by (model/tree_sort.h), which it
// shares nothing with but names.
#ifndef QUORVEL_MODEL_MEASURE_H
#define QUORVEL_MODEL_MEASURE_H

#include <cstdint>
#include <string>

#include "model/line_counter.h"

enum class Measure : uint8_t {
    Size,       // bytes
    Loc,        // lines
    Lloc,       // logical lines
    Comml,      // comment lines
    Ratio,      // CommL / LLOC
    Files,      // the files counted below a folder
    Functions,  // the functions found in them
    CcnMax,     // their highest complexity
    CcnMean,    // their mean complexity
    CcnOver,    // those whose complexity is above a limit
    CogcMax,    // their highest cognitive complexity
    CogcMean,   // their mean cognitive complexity
};

// Its name for people, as a title or a choice shows it: "LOC", "Comment
// Ratio", "CCN Max", "Functions over the limit".
const char* MeasureName(Measure measure);

// Its word on the command line: "loc", "ratio", "ccn_max".
const char* MeasureWord(Measure measure);

// The measure of a word MeasureWord gives; false for another word.
bool ParseMeasure(const std::string& word, Measure* measure);

// Whether it is read from the functions found.
inline bool IsFunctionMeasure(Measure measure) { return measure >= Measure::Functions; }

// Whether its values are whole numbers (not the ratio nor the mean).
inline bool IsWholeMeasure(Measure measure) {
    return measure != Measure::Ratio && measure != Measure::CcnMean && measure != Measure::CogcMean;
}

// A file's or folder's count by one of the four counts (Size, Loc, Lloc,
// Comml); LOC for any other measure.
uint64_t StatsMeasure(const FileStats& stats, Measure measure);

#endif
