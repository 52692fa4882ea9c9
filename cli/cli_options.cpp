#include "cli/cli_options.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <CLI/CLI.hpp>

#include "addfiles/default_masks.h"
#include "addfiles/match_wild.h"
#include "compare/compare_sort.h"
#include "history/history_chart.h"
#include "hotspots/hotspot_report.h"
#include "projectfile/project_file.h"
#include "report/warning_report.h"
#include "model/tree_sort.h"
#include "startup/option_args.h"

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
                                 {"depth", FUNCTION_BY_DEPTH},   {"params", FUNCTION_BY_PARAMS},
                                 {"cogc", FUNCTION_BY_COGC}};
const Choice kWarnFormats[] = {{"gcc", WARN_GCC},
                               {"sarif", WARN_SARIF},
                               {"checkstyle", WARN_CHECKSTYLE},
                               {"codeclimate", WARN_CODECLIMATE}};

// The options that take a value, as "--name VALUE" or "--name=VALUE".
const char* const kValueOptions[] = {
    "--mask", "--sort", "--order", "--format", "--open", "--save", "--map", "--map-by", "--map-size",
    "--compare", "--rev", "--history", "--history-step", "--chart", "--chart-by",
    "--warn-ccn", "--warn-length", "--warn-depth", "--warn-params", "--warn-cogc", "--exclude", "--map-colour", "--report",
    "--warn-format", "--warn-output", "--hotspots", "--hotspots-since", "--top",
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
    if (WantsHotspots(*options)) {
        const size_t key = FindHotspotKey(word);
        std::string words;
        for (const HotspotKey& k : HotspotKeys()) {
            if ((options->functions ? k.functionColumn : k.fileColumn) == SIZE_MAX) continue;
            words += (words.empty() ? "" : ", ") + std::string(k.word);
        }
        const bool fits = key != SIZE_MAX && (options->functions ? HotspotKeys()[key].functionColumn
                                                                 : HotspotKeys()[key].fileColumn) != SIZE_MAX;
        if (!fits) {
            *error = std::string("--hotspots") + (options->functions ? " --functions" : "") + " sorts by " + words +
                     ", not " + word;
            return false;
        }
        options->hotspotSort = word;
        return true;
    }
    if (!Pick(kKeys, word, &picked) && !Pick(kFunctionKeys, word, &picked)) {
        *error = "--sort " + word + " needs --hotspots";
        return false;
    }
    if (options->functions) {
        if (!Pick(kFunctionKeys, word, &picked)) {
            *error = "--functions sorts by name, ccn, length, lloc, depth, params or cogc, not " + word;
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

}  // namespace

bool WantsHotspots(const CliOptions& options) {
    return !options.hotspots.empty() || options.hotspotsSince != INT64_MIN;
}

bool HasLimits(const CliOptions& options) {
    const FunctionLimits& l = options.limits;
    return l.ccn != 0 || l.length != 0 || l.depth != 0 || l.params != 0 || l.cogc != 0;
}

bool PrintsFunctions(const CliOptions& options) {
    return options.functions || options.functionSummary || HasLimits(options);
}

// The report page shows the most complex functions and can colour its map by
// complexity.
bool WantsFunctions(const CliOptions& options) {
    return PrintsFunctions(options) || options.mapByComplexity || !options.reportFile.empty();
}

uint32_t OverLimit(const CliOptions& options) { return options.limits.ccn != 0 ? options.limits.ccn : 15; }

namespace {

// The usage's paragraph on functions and their warnings.
// The usage's paragraph on hotspots.
std::string HotspotsUsage() {
    return
           "Hotspots: --hotspots A..B (or A.., or --hotspots-since DAY with B at --rev or\n"
           "HEAD) reads the range's first-parent commits and prints, for every file of\n"
           "the PATHs at B that they changed, Commits, Authors, Added, Removed, Last,\n"
           "Main_Author_Share, LOC, LLOC, CCN_Max, CogC_Max and Score (Commits x LLOC),\n"
           "by Score; with --functions, for every function at B they touched, Commits,\n"
           "Authors, Lines_Changed, CCN, CogC, Length and Score (Commits x CCN). --sort\n"
           "takes score, name, commits, authors, added, removed, last, share, loc, lloc,\n"
           "ccn, cogc (files) or lines, length (functions); --top N keeps the first N.\n"
           "--map draws B's files, --map-colour hotspot coloured by Score (log scale).\n";
}

const char* FunctionsUsage() {
    return
           "Functions: --functions prints, in place of the project, one row per C or C++\n"
           "function: File,Line,End,Function,Length,LLOC,CCN,CCN_Modified,Depth,Params,\n"
           "CogC,CommL,Doc (CCN: cyclomatic complexity; CCN_Modified counts a switch\n"
           "once; CogC: cognitive complexity, nesting weighed; CommL: its comment lines;\n"
           "Doc: those of the comment right above it), by file and line or --sort.\n"
           "--function-summary prints Functions, CCN_Max, CCN_Mean, Over (CCN above\n"
           "--warn-ccn, 15 by default), CogC_Max and CogC_Mean for every file and folder.\n"
           "With --compare (a folder, a file or git:REV), --functions prints every\n"
           "function of either side with Status, CCN_Delta, Length_Delta and CogC_Delta,\n"
           "matched by file and name.\n"
           "--warn-ccn, --warn-length, --warn-depth, --warn-params and --warn-cogc print\n"
           "FILE:LINE: warning: lines for the functions over a limit (after the report,\n"
           "or alone) and exit with 1 if there is any; a comment holding\n"
           "\"quorvel: allow\" in a function exempts it. With --compare OLD they warn only\n"
           "of what the change made worse: a function added over a limit, or changed\n"
           "with that measure grown past it (\"limit 15; was 14\", \"limit 15; new\n"
           "function\"); --warn-all warns of every function over a limit. --warn-format\n"
           "writes them as SARIF 2.1.0, checkstyle XML or GitLab's Code Quality JSON, to\n"
           "--warn-output FILE or standard output; files below the current folder are\n"
           "named relative to it.\n";
}

}  // namespace

const char* CliUsage() {
    static const std::string usage = std::string("usage: quorvel-cli [--open FILE] [--mask \"M1;M2\"] [--update]\n"
           "                   [--sort name|size|loc|lloc|comml|ratio] [--order asc|desc]\n"
           "                   [--save FILE] [--format table|csv|json]\n"
           "                   [--map FILE.svg [--map-by size|loc|lloc|comml] [--map-size WxH]\n"
           "                                   [--map-colour ratio|ccn|cogc]] [--report FILE.html]\n"
           "                   [--compare OLD|git:REV [--changed]] [--rev REV]\n"
           "                   [--exclude PATTERN ...] [--gitignore] [--skip-generated] [PATH ...]\n"
           "       quorvel-cli --functions | --function-summary\n"
           "                   [--sort name|ccn|length|lloc|depth|params|cogc]\n"
           "                   [--warn-ccn N] [--warn-length N] [--warn-depth N] [--warn-params N]\n"
           "                   [--warn-cogc N] [--warn-format gcc|sarif|checkstyle|codeclimate]\n"
           "                   [--warn-output FILE]\n"
           "                   [--open FILE] [--update] [--rev REV] [--mask \"M1;M2\"] [--format ...]\n"
           "                   [--compare OLD|git:REV [--changed] [--warn-all]] [PATH ...]\n"
           "       quorvel-cli --history A..B|A..|R1,R2,... [--history-step N] [--mask \"M1;M2\"]\n"
           "                   [--format table|csv|json] [--exclude PATTERN ...] [--functions [--warn-ccn N]]\n"
           "                   [--chart FILE.svg [--chart-by loc|lloc|comml|size|files|ratio|\n"
           "                                     functions|ccn_max|ccn_mean|ccn_over|\n"
           "                                     cogc_max|cogc_mean]]\n"
           "                   [--report FILE.html] [PATH ...]\n"
           "       quorvel-cli --hotspots A..B|A.. | --hotspots-since YYYY-MM-DD [--rev REV]\n"
           "                   [--functions] [--sort COLUMN] [--order asc|desc] [--top N]\n"
           "                   [--map FILE.svg [--map-colour hotspot|ratio|ccn|cogc]]\n"
           "                   [--format table|csv|json] [--mask \"M1;M2\"] [--exclude PATTERN ...]\n"
           "                   [PATH ...]\n"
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
           "ignores, inside a work tree. --skip-generated leaves out files whose first\n"
           "20 lines say in a comment that a tool wrote them (@generated, DO NOT EDIT,\n"
           "generated by, autogenerated, auto-generated).\n"
           "\n"
           "--open loads a project (.qvp) before the PATHs are added; --update counts\n"
           "every file again; --save writes the project in the printed order; --map\n"
           "writes the project map (a treemap: areas by LOC or --map-by, colours by\n"
           "comment ratio, or with --map-colour ccn by the highest complexity of each\n"
           "file's functions, cogc by the highest cognitive complexity) as SVG of\n"
           "1600x1000 pixels or --map-size. --report writes one HTML page to share,\n"
           "which any browser opens offline: the totals, every\n"
           "row (sortable, filtered by words, folders opened and closed), the map (by\n"
           "comment ratio or complexity), the 50 most complex functions and how\n"
           "complexity is spread; with --compare the rows that changed, with --history\n"
           "its chart and rows.\n"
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
           "SVG line chart of LOC or --chart-by. With --functions each row ends with\n"
           "functions,ccn_max,ccn_mean,ccn_over (CCN above --warn-ccn, 15 by default),\n"
           "cogc_max,cogc_mean.\n"
           "\n"
           + HotspotsUsage() +
           "\n" + FunctionsUsage();
    return usage.c_str();
}

namespace {

// The first value a check refused.
struct Refusal {
    std::string option;  // "--sort"
    std::string value;   // as given
};

// A check of an option's values that notes the first value it refuses.
CLI::Validator Noted(const std::string& option, const CLI::Validator& check, Refusal* refused) {
    return CLI::Validator(
        [option, check, refused](std::string& value) {
            std::string copy = value;
            std::string why = check(copy);
            if (!why.empty() && refused->option.empty()) *refused = Refusal{option, value};
            return why;
        },
        check.get_description());
}

// A check from a test of the value.
CLI::Validator Fits(const std::function<bool(const std::string&)>& fits) {
    return CLI::Validator([fits](std::string& value) { return fits(value) ? std::string() : "refused " + value; },
                          std::string());
}

template <size_t N>
std::vector<std::string> Words(const Choice (&choices)[N]) {
    std::vector<std::string> words;
    for (const Choice& c : choices) words.push_back(c.word);
    return words;
}

// What depends on a value rather than on an option being given.
bool CheckValues(const CliOptions& options, std::string* error) {
    if (options.top != 0 && !WantsHotspots(options)) {
        *error = "--top needs --hotspots or --hotspots-since";
        return false;
    }
    const bool comparing = !options.compareFile.empty() || !options.compareRev.empty();
    if (!options.compareRev.empty() && (!options.openFile.empty() || options.update)) {
        *error = std::string("--compare git: cannot be combined with ") + (options.update ? "--update" : "--open");
        return false;
    }
    if ((options.functions || HasLimits(options)) && !options.compareFile.empty() &&
        IsProjectFileName(options.compareFile)) {
        *error = std::string(options.functions ? "--functions" : "a --warn- limit") +
                 " cannot compare with a project file: '" + options.compareFile + "' holds no functions";
        return false;
    }
    if (!comparing && IsComparisonKey(options.key)) {
        *error = "--sort by a change or the status needs --compare";
        return false;
    }
    return true;
}

// The message for what the parser refused, in the words users and
// scripts know.
std::string RefusalText(const CLI::ParseError& e, const Refusal& refused) {
    const std::string what = e.what();
    if (refused.option == "--exclude") {
        std::vector<ExcludePattern> patterns;
        std::string bad;
        ParseExcludes({refused.value}, &patterns, &bad);
        return "--exclude '" + bad + "' matches nothing a walk meets";
    }
    if (!refused.option.empty()) return "unknown value for " + refused.option + ": " + refused.value;
    for (const auto& form : {std::make_pair(" excludes ", " cannot be combined with "),
                             std::make_pair(" requires ", " needs ")}) {
        const size_t at = what.find(form.first);
        if (at != std::string::npos) return what.substr(0, at) + form.second + what.substr(at + strlen(form.first));
    }
    return what;
}

// The values of the options that are read as words, before they are
// turned into CliOptions' fields.
struct OptionWords {
    std::string mask, sort, order, format, mapBy, mapSize, mapColour, compare, historyStep, chartBy;
    std::string warnCcn, warnLength, warnDepth, warnParams, warnCogc, warnFormat, since, top;
    std::vector<std::string> excludes;
};

// What walks leave out, and the options that stand alone: each goes with
// any other.
void DeclareWalkOptions(CLI::App* app, CliOptions* options, OptionWords* words, Refusal* refused) {
    app->add_option("--exclude", words->excludes)
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(Noted("--exclude", Fits([](const std::string& v) {
                          std::vector<ExcludePattern> patterns;
                          std::string bad;
                          return ParseExcludes({v}, &patterns, &bad);
                      }),
                      refused));
    app->add_flag("--gitignore", options->gitignore);
    app->add_flag("--skip-generated", options->skipGenerated);
    app->add_flag("-h,--help", options->help);
    app->add_flag("--version", options->version);
}

// The hotspots read a history of their own: they go with no other run's
// options, nor the two ways of naming their range with each other.
void HotspotsExclude(CLI::Option* hotspots, CLI::Option* since, const std::vector<CLI::Option*>& others) {
    hotspots->excludes(since);
    for (CLI::Option* other : others) {
        hotspots->excludes(other);
        since->excludes(other);
    }
}

// Declares every option once: where its value goes, the values it takes,
// what it cannot be combined with and what it needs. The order of
// declaration is the order conflicts are told in ("--history cannot be
// combined with --open").
void DeclareOptions(CLI::App* app, CliOptions* options, OptionWords* words, Refusal* refused) {
    auto value = [&](const std::string& name, std::string* into, const CLI::Validator& check) {
        return app->add_option(name, *into)
            ->check(Noted(name, check, refused))
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    };
    auto given = Fits([](const std::string& v) { return !v.empty(); });
    auto count = Fits([](const std::string& v) {
        size_t n = 0;
        return PickCount(v, &n);
    });
    CLI::Option* history = value("--history", &options->history, given);
    CLI::Option* hotspots = value("--hotspots", &options->hotspots, given);
    CLI::Option* since = value("--hotspots-since", &words->since, Fits([](const std::string& v) {
                                   int64_t time = 0;
                                   return ParseDay(v, &time);
                               }));
    value("--top", &words->top, count);
    CLI::Option* rev = value("--rev", &options->rev, given);
    CLI::Option* functions = app->add_flag("--functions", options->functions);
    CLI::Option* summary = app->add_flag("--function-summary", options->functionSummary);
    const std::vector<CLI::Option*> warns = {
        value("--warn-ccn", &words->warnCcn, count), value("--warn-length", &words->warnLength, count),
        value("--warn-depth", &words->warnDepth, count), value("--warn-params", &words->warnParams, count),
        value("--warn-cogc", &words->warnCogc, count)};
    CLI::Option* open = value("--open", &options->openFile, given);
    CLI::Option* update = app->add_flag("--update", options->update);
    CLI::Option* save = value("--save", &options->saveFile, given);
    CLI::Option* sort = value("--sort", &words->sort, Fits([](const std::string& v) {
                                  int picked = 0;
                                  return Pick(kKeys, v, &picked) || Pick(kFunctionKeys, v, &picked) ||
                                         FindHotspotKey(v) != SIZE_MAX;
                              }));
    CLI::Option* map = value("--map", &options->mapFile, given);
    CLI::Option* compare =
        value("--compare", &words->compare, Fits([](const std::string& v) { return !v.empty() && v != "git:"; }));
    CLI::Option* changed = app->add_flag("--changed", options->changedOnly);
    CLI::Option* warnAll = app->add_flag("--warn-all", options->warnAll);
    CLI::Option* warnFormat = value("--warn-format", &words->warnFormat, CLI::IsMember(Words(kWarnFormats)));
    CLI::Option* warnOutput = value("--warn-output", &options->warnOutput, given);
    CLI::Option* step = value("--history-step", &words->historyStep, count);
    CLI::Option* chart = value("--chart", &options->chartFile, given);
    CLI::Option* chartBy = value("--chart-by", &words->chartBy, Fits([](const std::string& v) {
                                     Measure measure = Measure::Loc;
                                     return ParseMeasure(v, &measure);
                                 }));
    value("--mask", &words->mask, Fits([](const std::string& v) { return v == "sources" || HoldsAMask(v); }));
    value("--order", &words->order, CLI::IsMember(Words(kOrders)));
    value("--format", &words->format, CLI::IsMember(Words(kFormats)));
    value("--map-by", &words->mapBy, CLI::IsMember({"size", "loc", "lloc", "comml"}));
    value("--map-size", &words->mapSize, Fits([](const std::string& v) {
              int w = 0, h = 0;
              return PickSize(v, &w, &h);
          }));
    value("--map-colour", &words->mapColour, CLI::IsMember({"ratio", "ccn", "cogc", "hotspot"}));
    value("--report", &options->reportFile, given);
    DeclareWalkOptions(app, options, words, refused);
    for (CLI::Option* other : {open, update, save, sort, map, compare, rev, changed, summary}) history->excludes(other);
    std::vector<CLI::Option*> others = {history, open, update, save, compare, changed, summary};
    others.insert(others.end(), warns.begin(), warns.end());
    HotspotsExclude(hotspots, since, others);
    // Beside --history, --warn-ccn is the limit of ccn_over, and warns of nothing.
    for (size_t w = 1; w < warns.size(); ++w) history->excludes(warns[w]);
    rev->excludes(open)->excludes(update);
    functions->excludes(summary);
    summary->excludes(compare);
    step->needs(history);
    chart->needs(history);
    chartBy->needs(chart);
    changed->needs(compare);
    warnAll->needs(compare);
    for (CLI::Option* warnings : {warnFormat, warnOutput}) history->excludes(warnings);
}

// "-h" is the only short option. Any other argument of one '-' and more
// is a mistyped option, not a path ("-v" would count nothing and name a
// file "-v" that cannot be read), and "-hx" is not "-h": the parser would
// read it as "-h -x". A file named so is given after "--" or as "./-v".
bool NoUnknownShortOption(const std::vector<std::string>& options, std::string* error) {
    for (const std::string& arg : options) {
        if (arg.size() > 1 && arg[0] == '-' && arg[1] != '-' && arg != "-h") {
            *error = "unknown option: " + arg;
            return false;
        }
    }
    return true;
}

// Turns the words, each known good, into the options' fields.
void TakeWords(const OptionWords& words, CliOptions* options) {
    int picked = 0;
    if (!words.mask.empty()) options->masks = words.mask == "sources" ? std::string(kSourceMasks) : words.mask;
    if (Pick(kOrders, words.order, &picked)) options->order = static_cast<uint8_t>(picked);
    if (Pick(kFormats, words.format, &picked)) options->format = static_cast<ReportFormat>(picked);
    if (!words.mapBy.empty()) ParseMeasure(words.mapBy, &options->mapMeasure);
    if (!words.mapSize.empty()) PickSize(words.mapSize, &options->mapWidth, &options->mapHeight);
    options->mapByComplexity = words.mapColour == "ccn" || words.mapColour == "cogc";
    options->mapCognitive = words.mapColour == "cogc";
    options->mapByHotspot = words.mapColour == "hotspot";
    if (Pick(kWarnFormats, words.warnFormat, &picked)) options->warnFormat = static_cast<uint8_t>(picked);
    if (!words.historyStep.empty()) PickCount(words.historyStep, &options->historyStep);
    if (!words.since.empty()) ParseDay(words.since, &options->hotspotsSince);
    if (!words.top.empty()) PickCount(words.top, &options->top);
    options->orderGiven = !words.order.empty();
    if (!words.chartBy.empty()) ParseMeasure(words.chartBy, &options->chartMeasure);
    if (words.compare.compare(0, 4, "git:") == 0) {
        options->compareRev = words.compare.substr(4);
    } else {
        options->compareFile = words.compare;
    }
    const std::pair<const std::string*, uint32_t*> limits[] = {{&words.warnCcn, &options->limits.ccn},
                                                               {&words.warnLength, &options->limits.length},
                                                               {&words.warnDepth, &options->limits.depth},
                                                               {&words.warnParams, &options->limits.params},
                                                               {&words.warnCogc, &options->limits.cogc}};
    for (const auto& limit : limits) {
        if (!limit.first->empty()) PickLimit(*limit.first, limit.second);
    }
    std::string bad;
    ParseExcludes(words.excludes, &options->excludes, &bad);
}

}  // namespace

// What depends on a value (git: of --compare, --sort's meaning) is
// checked after the parse.
bool ParseCliOptions(int argc, char** argv, CliOptions* options, std::string* error) {
    *options = CliOptions();
    OptionArgs args;
    if (!SplitOptionArgs(argc, argv, TakesValue, &args, error) || !NoUnknownShortOption(args.options, error)) {
        return false;
    }
    CLI::App app;
    app.set_help_flag();
    app.allow_extras();
    OptionWords words;
    Refusal refused;
    DeclareOptions(&app, options, &words, &refused);
    std::vector<std::string> reversed(args.options.rbegin(), args.options.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        *error = RefusalText(e, refused);
        return false;
    }
    if (!TakePaths(app.remaining(), &options->paths, error)) return false;
    options->paths.insert(options->paths.end(), args.paths.begin(), args.paths.end());
    TakeWords(words, options);
    // The colours are the map's, or the report page's map's first ones.
    if (!words.mapColour.empty() && options->mapFile.empty() && options->reportFile.empty()) {
        *error = "--map-colour needs --map";
        return false;
    }
    if (options->mapByHotspot && !WantsHotspots(*options)) {
        *error = "--map-colour hotspot needs --hotspots or --hotspots-since";
        return false;
    }
    return PickSortKey(words.sort, options, error) && CheckValues(*options, error);
}
