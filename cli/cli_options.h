// The command line of quorvel-cli.
#ifndef QUORVEL_CLI_CLI_OPTIONS_H
#define QUORVEL_CLI_CLI_OPTIONS_H

#include <cstdint>
#include <string>
#include <vector>

#include "addfiles/default_masks.h"
#include "addfiles/exclude_rules.h"
#include "model/measure.h"
#include "model/tree_sort.h"
#include "report/function_report.h"
#include "report/project_report.h"

// The options of a run. Each field holds what a run without that option
// does, so a record made with no option is the default run.
struct CliOptions {
    std::string masks = kDefaultMasks;        // masks for walked folders, ';'-separated
    uint8_t key = KEY_NAME;                   // sort key; the delta and status keys only with --compare
    uint8_t order = ORDER_ASCENDING;          // sort order
    ReportFormat format = FORMAT_TABLE;       // how the list is printed
    std::vector<std::string> paths;           // files and folders, in the order given
    std::string openFile;                     // --open: a project loaded first, or ""
    std::string saveFile;                     // --save: where the sorted project is saved, or ""
    std::string mapFile;                      // --map: where the project map is written as SVG, or ""
    Measure mapMeasure = Measure::Loc;        // --map-by: the measure of the map's areas (size, loc, lloc, comml)
    int mapWidth = 1600, mapHeight = 1000;    // --map-size: the picture's size in pixels
    std::string compareFile;                  // --compare: the old side (a project, folder or file), or ""
    bool changedOnly = false;                 // --changed: leave out the rows of a comparison that are "same"
    bool warnAll = false;                     // --warn-all: with --compare, warn of every function over a limit
    uint8_t warnFormat = 0;                   // --warn-format: WARN_GCC, WARN_SARIF, WARN_CHECKSTYLE, WARN_CODECLIMATE
    std::string warnOutput;                   // --warn-output: the file the warnings go to; empty: standard output
    bool update = false;                      // --update: count every file again
    bool help = false;                        // --help: print the usage, nothing else
    bool version = false;                     // --version: print the version, nothing else
    std::string rev;                          // --rev: count the PATHs as they are in this git revision, or ""
    std::string compareRev;                   // --compare git:REV: the old side is the PATHs at REV, or ""
    std::string history;                      // --history: the revisions, "A..B", "A.." or "R1,R2,...", or ""
    size_t historyStep = 1;                   // --history-step: keep every N-th commit of the range (and its last)
    std::string chartFile;                    // --chart: where the history chart is written as SVG, or ""
    Measure chartMeasure = Measure::Loc;      // --chart-by: the measure it draws
    bool functions = false;                   // --functions: one row per function in place of the project
    bool functionSummary = false;             // --function-summary: the function totals of every file and folder
    uint8_t functionKey = FUNCTION_BY_FILE;   // --sort with --functions
    FunctionLimits limits = {0, 0, 0, 0, 0};  // --warn-ccn, --warn-length, --warn-depth, --warn-params, --warn-cogc
    std::vector<ExcludePattern> excludes;     // --exclude: what walks leave out, in the order given
    bool gitignore = false;                   // --gitignore: walks leave out what git ignores
    bool skipGenerated = false;               // --skip-generated: walks leave out generated files
    bool mapByComplexity = false;             // --map-colour ccn or cogc: the map's colours are complexities
    bool mapCognitive = false;                // --map-colour cogc: those are cognitive complexities
    bool mapByHotspot = false;                // --map-colour hotspot: the colours are hotspot scores
    std::string reportFile;                   // --report: where the report page is written, or ""
    std::string hotspots;                     // --hotspots: the range "A..B" or "A..", or ""
    int64_t hotspotsSince = INT64_MIN;        // --hotspots-since: the day the range starts, seconds since 1970
    std::string hotspotSort;                  // --sort with --hotspots: a word of HotspotKeys, or ""
    size_t top = 0;                           // --top: the first N rows alone; 0 for all
    bool orderGiven = false;                  // --order was given
};

// Whether hotspots are asked for.
bool WantsHotspots(const CliOptions& options);

// Whether the options print functions in place of the project: a
// function report or warnings.
bool PrintsFunctions(const CliOptions& options);

// Whether the files' functions are to be found: for what is printed, or
// for the map's colours.
bool WantsFunctions(const CliOptions& options);

// Whether a --warn-* limit is set.
bool HasLimits(const CliOptions& options);

// The CCN above which a function is "over": --warn-ccn, else 15.
uint32_t OverLimit(const CliOptions& options);

// Reads argv. False, with a one-line reason in `error`, on a usage error.
bool ParseCliOptions(int argc, char** argv, CliOptions* options, std::string* error);

// The usage text.
const char* CliUsage();

#endif
