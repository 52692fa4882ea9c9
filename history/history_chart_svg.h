// A history chart as an SVG picture, in the project map's font and colours.
#ifndef QUORVEL_HISTORY_HISTORY_CHART_SVG_H
#define QUORVEL_HISTORY_HISTORY_CHART_SVG_H

#include <cstdio>
#include <vector>

#include "history/history_chart.h"

// The size of a chart that quorvel-cli writes.
const int kChartWidth = 960;
const int kChartHeight = 540;

// Writes `layout` to `out`, each point with a <title> holding its values.
// False when writing failed.
bool WriteHistoryChartSvg(const ChartLayout& layout, const std::vector<HistoryRow>& rows, FILE* out);

#endif
