#include "cli/cli_options.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "addfiles/default_masks.h"
#include "addfiles/match_wild.h"
#include "compare/compare_sort.h"
#include "history/history_chart.h"
#include "projectfile/project_file.h"
#include "model/tree_sort.h"

namespace {

struct Choice {
    const char* word;  // as typed
    int value;         // what it selects
};

const Choice kKeys[] = {{"name", KEY_NAME},
                        {"size", KEY_SIZE},
                        {"loc", KEY_LOC},
                        {"lloc", KEY_LLOC},
                        {"comml", KEY_COMML},
                        {"ratio", KEY_RATIO},
                        {"size_delta", KEY_SIZE_DELTA},
                        {"loc_delta", KEY_LOC_DELTA},
                        {"lloc_delta", KEY_LLOC_DELTA},
                        {"comml_delta", KEY_COMML_DELTA},
                        {"status", KEY_STATUS}};
const Choice kOrders[] = {{"asc", ORDER_ASCENDING}, {"desc", ORDER_DESCENDING}};
const Choice kFormats[] = {{"table", FORMAT_TABLE}, {"csv", FORMAT_CSV}, {"json", FORMAT_JSON}};
const Choice kFunctionKeys[] = {{"name", FUNCTION_BY_NAME},     {"ccn", FUNCTION_BY_CCN},
                                 {"length", FUNCTION_BY_LENGTH}, {"lloc", FUNCTION_BY_LLOC},
                                 {"depth", FUNCTION_BY_DEPTH},   {"params", FUNCTION_BY_PARAMS}};
const Choice kMapKeys[] = {{"size", KEY_SIZE}, {"loc", KEY_LOC}, {"lloc", KEY_LLOC}, {"comml", KEY_COMML}};

// The options that take a value, as "--name VALUE" or "--name=VALUE".
const char* const kValueOptions[] = {
    "--mask", "--sort", "--order", "--format", "--open", "--save", "--map", "--map-by", "--map-size",
    "--compare", "--rev", "--history", "--history-step", "--chart", "--chart-by",
    "--warn-ccn", "--warn-length", "--warn-depth", "--warn-params", "--exclude",
};

bool TakesValue(const std::string& name) {
    for (const char* option : kValueOptions) {
        if (name == option) return true;
    }
    return false;
}

// A whole number from 1 up, in decimal.
bool PickCount(const std::string& text, size_t* count) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    *count = std::stoul(text);
    return *count >= 1;
}

// A limit: a whole number from 1 up, in decimal.
bool PickLimit(const std::string& text, uint32_t* limit) {
    size_t count = 0;
    if (!PickCount(text, &count)) return false;
    *limit = static_cast<uint32_t>(count);
    return true;
}

// "WxH" with both from 1 to 100,000 (six digits read, so that 100000
// itself is taken).
bool PickSize(const std::string& text, int* width, int* height) {
    unsigned w = 0, h = 0;
    char end = 0;
    if (sscanf(text.c_str(), "%6ux%6u%c", &w, &h, &end) != 2) return false;
    if (w < 1 || h < 1 || w > 100000 || h > 100000) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// Whether `masks` ("M1;M2") holds a mask: one that is all ';' would match
// nothing and count nothing without a word.
bool HoldsAMask(const std::string& masks) {
    for (const std::string& mask : SplitMasks(masks)) {
        if (!mask.empty()) return true;
    }
    return false;
}

template <size_t N>
bool Pick(const Choice (&choices)[N], const std::string& word, int* value) {
    for (const Choice& c : choices) {
        if (word == c.word) {
            *value = c.value;
            return true;
        }
    }
    return false;
}

// Gives --sort its meaning: a function's measure with --functions, else a
// column of the project (or of a comparison).
bool PickSortKey(const std::string& word, CliOptions* options, std::string* error) {
    if (word.empty()) return true;
    int picked = 0;
    if (options->functions) {
        if (!Pick(kFunctionKeys, word, &picked)) {
            *error = "--functions sorts by name, ccn, length, lloc, depth or params, not " + word;
            return false;
        }
        options->functionKey = static_cast<uint8_t>(picked);
        return true;
    }
    if (!Pick(kKeys, word, &picked)) {
        *error = "--sort " + word + " needs --functions";
        return false;
    }
    options->key = static_cast<uint8_t>(picked);
    return true;
}

// What functions cannot be combined with.
bool FunctionsFit(const CliOptions& options, bool comparing, std::string* error) {
    const bool limits = options.limits.ccn != 0 || options.limits.length != 0 || options.limits.depth != 0 ||
                        options.limits.params != 0;
    if (options.functions && options.functionSummary) {
        *error = "--functions cannot be combined with --function-summary";
        return false;
    }
    if (!options.functions && !options.functionSummary && !limits) return true;
    const char* what = options.functions ? "--functions" : options.functionSummary ? "--function-summary" : "--warn-*";
    if (!options.compareFile.empty() && options.functions && IsProjectFileName(options.compareFile)) {
        *error = "--functions cannot compare with a project file: '" + options.compareFile +
                 "' holds no functions";
        return false;
    }
    const char* other = comparing ? "--compare" : !options.history.empty() ? "--history" : nullptr;
    if (other != nullptr) {
        *error = std::string(what) + " cannot be combined with " + other;
        return false;
    }
    return true;
}

}  // namespace

bool WantsFunctions(const CliOptions& options) {
    return options.functions || options.functionSummary || options.limits.ccn != 0 || options.limits.length != 0 ||
           options.limits.depth != 0 || options.limits.params != 0;
}

uint32_t OverLimit(const CliOptions& options) { return options.limits.ccn != 0 ? options.limits.ccn : 15; }

const char* CliUsage() {
    static const std::string usage = std::string("usage: quorvel-cli [--open FILE] [--mask \"M1;M2\"] [--update]\n"
           "                   [--sort name|size|loc|lloc|comml|ratio] [--order asc|desc]\n"
           "                   [--save FILE] [--format table|csv|json]\n"
           "                   [--map FILE.svg [--map-by size|loc|lloc|comml] [--map-size WxH]]\n"
           "                   [--compare OLD|git:REV [--changed]] [--rev REV]\n"
           "                   [--exclude PATTERN ...] [--gitignore] [PATH ...]\n"
           "       quorvel-cli --functions | --function-summary [--sort name|ccn|length|lloc|depth|params]\n"
           "                   [--warn-ccn N] [--warn-length N] [--warn-depth N] [--warn-params N]\n"
           "                   [--open FILE] [--update] [--rev REV] [--mask \"M1;M2\"] [--format ...] [PATH ...]\n"
           "       quorvel-cli --history A..B|A..|R1,R2,... [--history-step N] [--mask \"M1;M2\"]\n"
           "                   [--format table|csv|json] [--exclude PATTERN ...]\n"
           "                   [--chart FILE.svg [--chart-by loc|lloc|comml|size|files|ratio]] [PATH ...]\n"
           "       quorvel-cli --help | -h | --version\n"
           "\n"
           "Counts the size, lines (LOC), logical lines (LLOC), comment lines (CommL) and\n"
           "comment ratio of C and C++ source files, with totals for every folder.\n"
           "A folder is walked with the masks (default \"") + kDefaultMasks + "\"; --mask sources:\n"
           "every C and C++ source and header), hidden entries skipped; a file is counted\n"
           "as it is. --exclude leaves out of walks what a pattern matches: one without '/'\n"
           "the name of a folder or file (build, *.pb.h), one with '/' the path below the\n"
           "walked folder (third_party/, src/gen/*.c; a trailing '/' matches folders\n"
           "only); a folder left out is not entered. --gitignore leaves out what git\n"
           "ignores, inside a work tree.\n"
           "\n"
           "--open loads a project (.qvp) before the PATHs are added; --update counts\n"
           "every file again; --save writes the project in the printed order; --map\n"
           "writes the project map (a treemap: areas by LOC or --map-by, colours by\n"
           "comment ratio) as SVG of 1600x1000 pixels or --map-size.\n"
           "\n"
           "--compare OLD prints, in place of the project, its comparison with OLD (a\n"
           "project file .qvp, or a folder or file counted with the same masks): one row\n"
           "per file and folder, added, removed, changed or same, with the change of\n"
           "every count. --sort then also takes size_delta, loc_delta, lloc_delta,\n"
           "comml_delta and status; --changed leaves out the rows that are the same.\n"
           "\n"
           "Git: --rev REV counts the PATHs (inside one git work tree) as they are in\n"
           "revision REV (a tag, a branch, HEAD~10, a commit id), read from the\n"
           "repository without a checkout; --compare git:REV compares with the PATHs at\n"
           "REV. --history prints the totals of every PATH at each revision of a range\n"
           "(A..B: the first-parent commits of B after A, with A first; A.. ends at HEAD)\n"
           "or a list: rev,commit,date,path,files,size,loc,lloc,comml,ratio.\n"
           "--history-step N keeps every N-th commit and the last; --chart draws it as an\n"
           "SVG line chart of LOC or --chart-by.\n"
           "\n"
           "Functions: --functions prints, in place of the project, one row per C or C++\n"
           "function: File,Line,End,Function,Length,LLOC,CCN,CCN_Modified,Depth,Params\n"
           "(CCN: cyclomatic complexity; CCN_Modified counts a switch once), by file and\n"
           "line or --sort. --function-summary prints Functions, CCN_Max, CCN_Mean and\n"
           "Over (CCN above --warn-ccn, 15 by default) for every file and folder.\n"
           "--warn-ccn, --warn-length, --warn-depth and --warn-params print\n"
           "FILE:LINE: warning: lines for the functions over a limit (after the report,\n"
           "or alone) and exit with 1 if there is any; a comment holding\n"
           "\"quorvel: allow\" in a function exempts it.\n";
    return usage.c_str();
}

bool ParseCliOptions(int argc, char** argv, CliOptions* options, std::string* error) {
    *options = CliOptions{kDefaultMasks, KEY_NAME, ORDER_ASCENDING, FORMAT_TABLE, {}, "", "", "", KEY_LOC, 1600, 1000,
                          "", false, false, false, false, "", "", "", 1, "", KEY_LOC};
    bool sortGiven = false, stepGiven = false, chartByGiven = false;
    std::string sortWord;  // --sort as given: its meaning depends on --functions
    bool onlyPaths = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!onlyPaths && arg == "-h") {
            options->help = true;
            continue;
        }
        if (onlyPaths || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            options->paths.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyPaths = true;
            continue;
        }
        if (arg == "--help") {
            options->help = true;
            continue;
        }
        if (arg == "--update") {
            options->update = true;
            continue;
        }
        if (arg == "--changed") {
            options->changedOnly = true;
            continue;
        }
        if (arg == "--gitignore") {
            options->gitignore = true;
            continue;
        }
        if (arg == "--functions" || arg == "--function-summary") {
            (arg == "--functions" ? options->functions : options->functionSummary) = true;
            continue;
        }
        if (arg == "--version") {
            options->version = true;
            continue;
        }
        std::string name = arg, value;
        size_t eq = arg.find('=');
        if (eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        } else if (TakesValue(name)) {
            if (i + 1 >= argc) {
                *error = name + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        int picked = 0;
        std::string bad;
        if (name == "--mask" && value == "sources") {
            options->masks = kSourceMasks;
        } else if (name == "--mask" && HoldsAMask(value)) {
            options->masks = value;
        } else if (name == "--exclude" && !ParseExcludes({value}, &options->excludes, &bad)) {
            *error = "--exclude '" + bad + "' matches nothing a walk meets";
            return false;
        } else if (name == "--exclude") {
        } else if (name == "--open" && !value.empty()) {
            options->openFile = value;
        } else if (name == "--save" && !value.empty()) {
            options->saveFile = value;
        } else if (name == "--compare" && value.compare(0, 4, "git:") == 0 && value.size() > 4) {
            options->compareRev = value.substr(4);
        } else if (name == "--compare" && !value.empty()) {
            options->compareFile = value;
        } else if (name == "--rev" && !value.empty()) {
            options->rev = value;
        } else if (name == "--history" && !value.empty()) {
            options->history = value;
        } else if (name == "--history-step" && PickCount(value, &options->historyStep)) {
            stepGiven = true;
        } else if (name == "--chart" && !value.empty()) {
            options->chartFile = value;
        } else if (name == "--chart-by" && ParseChartMeasure(value, &options->chartMeasure)) {
            chartByGiven = true;
        } else if (name == "--map" && !value.empty()) {
            options->mapFile = value;
        } else if (name == "--map-by" && Pick(kMapKeys, value, &picked)) {
            options->mapKey = static_cast<uint8_t>(picked);
        } else if (name == "--map-size" && PickSize(value, &options->mapWidth, &options->mapHeight)) {
        } else if (name == "--warn-ccn" && PickLimit(value, &options->limits.ccn)) {
        } else if (name == "--warn-length" && PickLimit(value, &options->limits.length)) {
        } else if (name == "--warn-depth" && PickLimit(value, &options->limits.depth)) {
        } else if (name == "--warn-params" && PickLimit(value, &options->limits.params)) {
        } else if (name == "--sort" && (Pick(kKeys, value, &picked) || Pick(kFunctionKeys, value, &picked))) {
            sortWord = value;
            sortGiven = true;
        } else if (name == "--order" && Pick(kOrders, value, &picked)) {
            options->order = static_cast<uint8_t>(picked);
        } else if (name == "--format" && Pick(kFormats, value, &picked)) {
            options->format = static_cast<ReportFormat>(picked);
        } else if (TakesValue(name)) {
            *error = "unknown value for " + name + ": " + value;
            return false;
        } else {
            *error = "unknown option: " + arg;
            return false;
        }
    }
    const bool comparing = !options->compareFile.empty() || !options->compareRev.empty();
    if (!PickSortKey(sortWord, options, error)) return false;
    if (!FunctionsFit(*options, comparing, error)) return false;
    if (!options->history.empty()) {
        const char* other = !options->openFile.empty() ? "--open"
                            : options->update          ? "--update"
                            : !options->saveFile.empty() ? "--save"
                            : sortGiven                ? "--sort"
                            : !options->mapFile.empty()  ? "--map"
                            : comparing                ? "--compare"
                            : !options->rev.empty()      ? "--rev"
                            : options->changedOnly     ? "--changed"
                                                       : nullptr;
        if (other != nullptr) {
            *error = std::string("--history cannot be combined with ") + other;
            return false;
        }
    } else if (stepGiven || !options->chartFile.empty()) {
        *error = std::string(stepGiven ? "--history-step" : "--chart") + " needs --history";
        return false;
    }
    if (chartByGiven && options->chartFile.empty()) {
        *error = "--chart-by needs --chart";
        return false;
    }
    if ((!options->rev.empty() || !options->compareRev.empty()) && (!options->openFile.empty() || options->update)) {
        *error = std::string(options->rev.empty() ? "--compare git:" : "--rev") + " cannot be combined with " +
                 (options->update ? "--update" : "--open");
        return false;
    }
    if (!comparing && options->key > KEY_RATIO) {
        *error = "--sort by a change or the status needs --compare";
        return false;
    }
    if (!comparing && options->changedOnly) {
        *error = "--changed needs --compare";
        return false;
    }
    return true;
}
