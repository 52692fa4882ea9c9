// The report page: one self-contained HTML file of a project for people who
// do not run Quorvel. It holds its style, its script and its pictures; the
// rows of each table are embedded as the JSON that quorvel-cli prints, and
// the script draws them, only the rows in view, so a tree of 60,000 rows
// stays usable. Nothing is loaded from anywhere.
#ifndef QUORVEL_HTMLREPORT_HTML_REPORT_H
#define QUORVEL_HTMLREPORT_HTML_REPORT_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "compare/project_compare.h"
#include "functions/function_record.h"
#include "history/history_rows.h"
#include "hotspots/hotspot_count.h"
#include "model/project_tree.h"

// What a page shows. Each section is there when what feeds it is given:
// the project (its totals, its list, its map, its functions when they were
// read), a comparison, a history; a page holds at least one of them.
struct HtmlReportInput {
    ProjectTree* tree = nullptr;               // the project, its rows in the order shown; or null
    const FunctionFiles* functions = nullptr;  // its files' functions; null when they were not read
    uint32_t ccnLimit = 15;                    // a function whose complexity is above it is "over"
    Measure mapMeasure = Measure::Loc;         // the measure of the map's areas
    bool mapByComplexity = false;              // the map is first coloured by complexity (needs functions)
    std::string countedAt;                     // when it was counted, "2026-12-18 03:50 UTC"
    std::string masks;                         // the masks walked folders were read with, or ""
    std::vector<std::string> excludes;         // the patterns walks left out, as given
    bool gitignore = false;                    // walks left out what git ignores
    std::string revision;                      // the revision counted, or "" for the files on disk
    const Comparison* comparison = nullptr;    // the project against an older side; or null
    std::string comparedWith;                  // what that older side is, as the user named it
    const std::vector<HistoryRow>* history = nullptr;  // the rows of a history; or null
    size_t historyPaths = 0;                   // the PATHs each revision of it has a row for
    bool historyFunctions = false;             // its rows hold function totals
    Measure chartMeasure = Measure::Loc;       // the measure its chart draws
    std::string historyRange;                  // the revisions, as the user named them
    const Hotspots* hotspots = nullptr;        // the hotspots of the project (the files of `tree`); or null
    std::string hotspotRange;                  // their commits, as the user named them
};

// How many files and functions the page's Hotspots section lists.
const size_t kTopHotspots = 50;

// The bounds of the complexity distribution's bars: 1-5, 6-10, 11-15,
// 16-25, 26-50, over 50.
const uint32_t kCcnBucketTops[] = {5, 10, 15, 25, 50};
const size_t kCcnBuckets = 6;

// How many functions have a complexity in each bar's bounds: their CCN,
// or with `cognitive` their CogC (whose first bar holds 0 too).
std::vector<uint64_t> CcnDistribution(const FunctionFiles& functions, bool cognitive = false);

// How many of the most complex functions the page lists.
const size_t kTopFunctions = 50;

// Now, as a page says when its project was counted: "2026-12-18 03:50 UTC".
std::string PageTimeNow();

// Writes the page to `out`. False when writing failed.
bool WriteHtmlReport(const HtmlReportInput& input, FILE* out);

#endif
