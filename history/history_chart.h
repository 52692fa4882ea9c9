// The layout of a history chart: one line per PATH over the revisions, in
// the project map's colours. The SVG writer and the desktop program's
// History window both draw from it.
#ifndef QUORVEL_HISTORY_HISTORY_CHART_H
#define QUORVEL_HISTORY_HISTORY_CHART_H

#include <cstdint>
#include <string>
#include <vector>

#include "history/history_rows.h"
#include "treemap/map_colour.h"

// One point of a line.
struct ChartPoint {
    double x, y;  // where it is drawn
    size_t row;   // the history row it shows
};

// One PATH's line.
struct ChartLine {
    std::string name;                // the PATH, printable
    MapColour colour;                // its colour, from the map's scale
    std::vector<ChartPoint> points;  // one per revision, left to right
};

// A label under the horizontal axis.
struct ChartTick {
    double position;  // x for a revision, y for a value
    std::string text;  // the revision's label, or the value
    std::string below;  // a revision's date (day only), or ""
};

// Everything a chart draws.
// Invariant: every line has one point per revision; points lie inside the
// plot area.
struct ChartLayout {
    double textScale;                 // the text's size against 11 pixels (ChartStyle)
    double left, top, right, bottom;  // the plot area
    double width, height;             // the whole picture
    std::string title;                // "LOC by revision: /src"
    std::vector<ChartTick> valueTicks;  // along the vertical axis, bottom up
    std::vector<ChartTick> revisionTicks;  // under the horizontal axis, those that fit
    std::vector<ChartLine> lines;       // in the order of the PATHs
    double legendTop;                   // where the legend's first line is
    Measure measure = Measure::Loc;     // what the lines chart
};

// How a chart is drawn beyond its size.
struct ChartStyle {
    bool fromZero = true;    // the value axis starts at 0; else at a round value below the lowest point
    double textScale = 1.0;  // the text's size against 11 pixels, at least 1 (a desktop's font)
};

// Lays out the rows (revision by revision, `paths` rows each) in a picture
// of width x height pixels.
ChartLayout LayoutHistoryChart(const std::vector<HistoryRow>& rows, size_t paths, Measure measure, double width,
                               double height, const ChartStyle& style = ChartStyle());

// The row of the point nearest (x, y) within `reach` pixels, or SIZE_MAX.
size_t ChartPointAt(const ChartLayout& layout, double x, double y, double reach);

// A point's values, one per line: "v6.1  2022-12-11T22:15:18Z", the path,
// the value of the measure charted, then every count.
std::string ChartPointText(const HistoryRow& row, Measure measure);

#endif
