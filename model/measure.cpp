/*
 * Ties each measure to its command-line word and display name through one table, searched in
 * either direction, and picks the matching count out of a file's record.
 */
#include "model/measure.h"

namespace {

struct MeasureText {
    Measure measure;   // the measure
    const char* word;  // on the command line
    const char* name;  // for people
};

// Rows are found by content, except that LOC must stay second: TextOf falls back to index 1.
const MeasureText kMeasures[] = {
    {Measure::Size, "size", "Size"},
    {Measure::Loc, "loc", "LOC"},
    {Measure::Lloc, "lloc", "LLOC"},
    {Measure::Comml, "comml", "CommL"},
    {Measure::Ratio, "ratio", "Comment Ratio"},
    {Measure::Files, "files", "Files"},
    {Measure::Functions, "functions", "Functions"},
    {Measure::CcnMax, "ccn_max", "CCN Max"},
    {Measure::CcnMean, "ccn_mean", "CCN Mean"},
    {Measure::CcnOver, "ccn_over", "Functions over the limit"},
    {Measure::CogcMax, "cogc_max", "CogC Max"},
    {Measure::CogcMean, "cogc_mean", "CogC Mean"},
};

const MeasureText& TextOf(Measure measure) {
    for (const MeasureText& m : kMeasures) {
        if (m.measure == measure) return m;
    }
    return kMeasures[1];
}

}  // namespace

const char* MeasureName(Measure measure) { return TextOf(measure).name; }

const char* MeasureWord(Measure measure) { return TextOf(measure).word; }

bool ParseMeasure(const std::string& word, Measure* measure) {
    for (const MeasureText& m : kMeasures) {
        // An exact, case-sensitive match: "ccn_max" is found, "CCN Max" is not.
        if (word == m.word) {
            *measure = m.measure;
            return true;
        }
    }
    // `*measure` keeps its former value when no word matches.
    return false;
}

uint64_t StatsMeasure(const FileStats& stats, Measure measure) {
    switch (measure) {
    case Measure::Size: return stats.size;
    case Measure::Lloc: return stats.lloc;
    case Measure::Comml: return stats.comml;
    // Loc itself lands here too; Ratio also yields the line count, not `stats.ratio`.
    default: return stats.loc;
    }
}
