// Printing hotspots: the files' rows and the functions' rows, each as a
// table, CSV or JSON from one column table, sorted by any column.
#ifndef QUORVEL_HOTSPOTS_HOTSPOT_REPORT_H
#define QUORVEL_HOTSPOTS_HOTSPOT_REPORT_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "hotspots/hotspot_count.h"
#include "report/report_text.h"
#include "report/report_writer.h"

// The columns of the files' rows: File, Commits, Authors, Added, Removed,
// Last, Main_Author_Share, LOC, LLOC, CCN_Max, CogC_Max, Score.
const ReportLayout& FileHotspotLayout();
// The columns of the functions' rows: File, Line, Function, Commits,
// Authors, Lines_Changed, CCN, CogC, Length, Score.
const ReportLayout& FunctionHotspotLayout();

// The values of file row `row`, in FileHotspotLayout's column order.
std::vector<std::string> FileHotspotValues(const FileHotspot& row);
// The values of function row `row`, in FunctionHotspotLayout's order.
std::vector<std::string> FunctionHotspotValues(const Hotspots& hotspots, const FunctionHotspot& row);

// The columns a sort can name ("score", "commits", ...): each word with
// its column in the files' layout and in the functions' (SIZE_MAX where a
// layout lacks it).
struct HotspotKey {
    const char* word;       // as --sort takes it
    size_t fileColumn;      // its column among the files' rows, or SIZE_MAX
    size_t functionColumn;  // among the functions' rows, or SIZE_MAX
};
const std::vector<HotspotKey>& HotspotKeys();

// The place of `word` in HotspotKeys(), or SIZE_MAX.
size_t FindHotspotKey(const std::string& word);

// Whether `a` comes before `b` in the order of `column` of their layout (a
// number's value, a name's bytes), descending when `descending`; ties by
// file and line, ascending.
bool FileHotspotBefore(const FileHotspot& a, const FileHotspot& b, size_t column, bool descending);
bool FunctionHotspotBefore(const Hotspots& hotspots, const FunctionHotspot& a, const FunctionHotspot& b,
                           size_t column, bool descending);

// Orders the rows by `column` of their layout (a number's value, a name's
// bytes), descending when `descending`; ties by file and line, ascending.
// Sorting the files keeps each function row naming its file.
void SortFileHotspots(Hotspots* hotspots, size_t column, bool descending);
void SortFunctionHotspots(Hotspots* hotspots, size_t column, bool descending);

// Writes `rows` rows of the files (or with `functions` of the functions),
// row i being the `rows(i)`-th. False when writing failed.
bool WriteHotspotRows(const Hotspots& hotspots, bool functions, const std::vector<uint32_t>& rows,
                      ReportFormat format, FILE* out, bool terminal);

// Writes the files' (or with `functions` the functions') first `top` rows
// (all for 0) to `out`. False when writing failed.
bool WriteHotspots(const Hotspots& hotspots, bool functions, size_t top, ReportFormat format, FILE* out,
                   bool terminal);

// "2025-01-31", the UTC day of `time`.
std::string DayText(int64_t time);

#endif
