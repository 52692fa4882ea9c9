// quorvel-cli: counts source files and folders from the command line and
// prints the project as the GUI list shows it.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "addfiles/add_producer.h"
#include "addfiles/clean_path.h"
#include "addfiles/path_entries.h"
#include "cli/cli_options.h"
#include "report/function_report.h"
#include "report/project_report.h"
#include "report/report_text.h"
#include "compare/compare_report.h"
#include "compare/compare_sort.h"
#include "compare/function_compare.h"
#include "compare/function_gate.h"
#include "counting/run_count.h"
#include "gitrev/git_ignore.h"
#include "gitrev/revision_counter.h"
#include "gitrev/work_tree_diff.h"
#include "history/history_chart_svg.h"
#include "history/history_report.h"
#include "hotspots/hotspot_count.h"
#include "hotspots/hotspot_report.h"
#include "htmlreport/html_report.h"
#include "model/project_tree.h"
#include "model/readable_file.h"
#include "model/tree_place.h"
#include "model/tree_sort.h"
#include "model/write_file.h"
#include "projectfile/project_file.h"
#include "quorvel_version.h"
#include "treemap/map_svg.h"

namespace {

using Clock = std::chrono::steady_clock;

// Progress on a terminal: one line on stderr, rewritten in place, shown
// only once the work has taken more than a moment.
class Progress {
public:
    Progress() : m_enabled(isatty(STDERR_FILENO) != 0), m_start(Clock::now()), m_last(m_start) {}

    void Show(const char* what, size_t files, const std::string& path) {
        if (!m_enabled) return;
        Clock::time_point now = Clock::now();
        if (now - m_start < std::chrono::milliseconds(500) || now - m_last < std::chrono::milliseconds(100)) {
            return;
        }
        m_last = now;
        std::string shown = Printable(path.c_str());
        if (shown.size() > 50) shown = "..." + shown.substr(shown.size() - 47);
        fprintf(stderr, "\r\033[K%s %zu files %s", what, files, shown.c_str());
        m_shown = true;
    }

    void Clear() {
        if (m_shown) fprintf(stderr, "\r\033[K");
        m_shown = false;
    }

    // Tallies generated files walks left out, to be said once at the end.
    void LeftOut(size_t generated) { m_generated += generated; }
    // Says how many generated files were left out, if any.
    void TellLeftOut() {
        if (m_generated == 0) return;
        Clear();
        fprintf(stderr, "quorvel-cli: %zu generated %s left out\n", m_generated, m_generated == 1 ? "file" : "files");
    }

private:
    bool m_enabled;             // stderr is a terminal
    bool m_shown = false;       // a progress line is on the screen
    Clock::time_point m_start;  // when the work began
    Clock::time_point m_last;   // when the line was last rewritten
    size_t m_generated = 0;     // generated files left out so far
};

void Complain(Progress* progress, const std::string& what, const std::string& path, int error) {
    progress->Clear();
    fprintf(stderr, "quorvel-cli: %s '%s': %s\n", what.c_str(), Printable(path.c_str()).c_str(),
            ErrorText(error));
}

// Names on stderr an item that did not become part of the project.
void ComplainAbout(Progress* progress, const CountedItem& item) {
    if (item.kind == ITEM_FILE) {
        Complain(progress, item.result == COUNT_OK ? "cannot add" : "cannot count", item.path, item.error);
        return;
    }
    if (item.result == NOTE_LINK_OUTSIDE) {
        progress->Clear();
        fprintf(stderr, "quorvel-cli: skipping link '%s': its target lies outside the revision\n",
                Printable(item.path.c_str()).c_str());
        return;
    }
    const char* what = item.result == NOTE_CANNOT_READ_FOLDER ? "cannot read folder"
                       : item.result == NOTE_CANNOT_RESOLVE    ? "cannot resolve"
                                                               : "cannot read";
    Complain(progress, what, item.path, item.error);
}

// quorvel-cli's side of a count: its progress line, shown as `what`, and
// each item that did not become part of the project named on stderr,
// clearing `*ok` and collecting a file's path in `unreadable` when given.
class CliCountListener : public CountListener {
public:
    CliCountListener(Progress* progress, const char* what, bool* ok, std::vector<std::string>* unreadable)
        : m_progress(progress), m_what(what), m_ok(ok), m_unreadable(unreadable) {}
    ~CliCountListener() override { m_progress->Clear(); }

    bool Show(size_t taken, size_t, const CountedItem* last) override {
        if (last != nullptr) m_progress->Show(m_what, taken, last->path);
        return true;
    }
    void Failed(const CountedItem& item) override {
        ComplainAbout(m_progress, item);
        if (m_unreadable != nullptr && item.kind == ITEM_FILE) m_unreadable->push_back(item.path);
        *m_ok = false;
    }

private:
    Progress* m_progress;                     // the progress line
    const char* m_what;                       // what it says is done: "counted", "scanned"
    bool* m_ok;                               // cleared by a failure
    std::vector<std::string>* m_unreadable;   // files that could not be read, or null
};

// Runs `request` into `tree` and `functions` (null when it reads none),
// progress shown as `what`. False when anything could not be read.
bool Count(const CountRequest& request, Progress* progress, const char* what, ProjectTree* tree,
           FunctionFiles* functions, std::vector<std::string>* unreadable = nullptr) {
    bool ok = true;
    CountOutcome outcome;
    CliCountListener listener(progress, what, &ok, unreadable);
    RunCount(request, tree, functions, &listener, &outcome);
    progress->LeftOut(outcome.generated);
    return ok;
}

// Walks and counts at once, several files at a time, and inserts the files
// in walk order, so the project is the one counting them one after another
// would build. False when anything could not be read.
// A file that could not be counted is named on stderr and left out;
// `unreadable`, when given, collects its path.
// With `functions`, the files' functions are found and kept there too;
// with `rules`, walks leave out what they exclude.
bool AddFiles(const std::vector<std::string>& paths, const std::string& masks, Progress* progress,
              ProjectTree* tree, std::vector<std::string>* unreadable = nullptr, FunctionFiles* functions = nullptr,
              const ExcludeRules* rules = nullptr) {
    CountRequest request;
    request.entries = PathEntries(paths);
    request.masks = masks;
    request.rules = rules;
    request.functions = functions != nullptr;
    return Count(request, progress, "counted", tree, functions, unreadable);
}

// The PATHs of a revision's count, absolute and clean; "." when none is
// given. False, after a line on stderr, when a relative one cannot be
// resolved.
bool RevisionPaths(const std::vector<std::string>& given, std::vector<std::string>* paths) {
    const std::vector<std::string> dot = {"."};
    std::string cwd;
    for (const std::string& arg : given.empty() ? dot : given) {
        if (arg.empty()) {
            fprintf(stderr, "quorvel-cli: an empty PATH names nothing\n");
            return false;
        }
        if (arg[0] != '/' && cwd.empty()) {
            cwd = WorkingDirectory();
            if (cwd.empty()) {
                fprintf(stderr, "quorvel-cli: cannot resolve '%s': %s\n", Printable(arg.c_str()).c_str(),
                        strerror(errno));
                return false;
            }
        }
        paths->push_back(CleanPath(arg, cwd));
    }
    return true;
}

// The one line on stderr for a repository that could not be read.
void ComplainAboutRevision(const RevError& error) {
    fprintf(stderr, "quorvel-cli: %s\n", Printable(RevErrorText(error).c_str()).c_str());
}

// The repository of a revision's count: the work tree of the first PATH.
// False, after a line on stderr, when there is none.
bool OpenRepository(const std::vector<std::string>& paths, WorkTree* work) {
    RevError error;
    if (OpenWorkTree(paths.front(), work, &error) == REV_OK) return true;
    ComplainAboutRevision(error);
    return false;
}

// Counts the PATHs at revision `rev` into `tree`, as --rev and --compare
// git: ask. False, after a line on stderr, when the revision could not be
// read (`*ok` is cleared when a file could not be counted).
bool CountRevisionPaths(const std::string& rev, const std::vector<std::string>& paths, const std::string& masks,
                        BlobCounts* counts, Progress* progress, ProjectTree* tree, bool* ok,
                        std::vector<std::string>* submodules = nullptr, std::vector<std::string>* unreadable = nullptr,
                        FunctionFiles* functions = nullptr, const ExcludeRules* rules = nullptr) {
    WorkTree work;
    if (!OpenRepository(paths, &work)) return false;
    Revision revision;
    CountOutcome outcome;
    int8_t result = ResolveRevision(work, rev, &revision, &outcome.error);
    if (result == REV_OK) {
        CountRequest request = RevisionRequest(&work, &revision, paths, masks, rules, counts);
        request.functions = functions != nullptr;
        CliCountListener listener(progress, "counted", ok, unreadable);
        result = RunCount(request, tree, functions, &listener, &outcome);
        progress->LeftOut(outcome.generated);
    }
    if (submodules != nullptr) *submodules = outcome.submodules;
    if (result == REV_OK) return true;
    ComplainAboutRevision(outcome.error);
    return false;
}

// What changed from revision `rev` to the work tree of the PATHs: the
// files renamed since, and with `unchanged` the files whose content did not
// change. False, after a line on stderr, when the repository could not be
// read.
bool FindChanges(const std::string& rev, const std::vector<std::string>& paths, bool unchanged, WorkTreeDiff* diff) {
    WorkTree work;
    if (!OpenRepository(paths, &work)) return false;
    Revision revision;
    RevError error;
    int8_t result = ResolveRevision(work, rev, &revision, &error);
    if (result == REV_OK) result = DiffWorkTree(work, revision, unchanged, diff, &error);
    if (result == REV_OK) return true;
    ComplainAboutRevision(error);
    return false;
}

// Removes the folders of `submodules` and what is below them from `tree`,
// and says so once.
void LeaveOutSubmodules(const std::vector<std::string>& submodules, ProjectTree* tree) {
    if (submodules.empty()) return;
    std::string names;
    for (const std::string& path : submodules) {
        names += (names.empty() ? "'" : ", '") + Printable(path.c_str()) + "'";
        const TreePlace place = TreeFindPlace(tree, path.c_str());
        if (place.node != nullptr) TreeRemoveAt(tree, PlaceIndex(tree, place));
    }
    TreeCompact(tree);
    fprintf(stderr, "quorvel-cli: %s %s left out on both sides of the comparison\n",
            submodules.size() == 1 ? "submodule" : "submodules", names.c_str());
}

// The rules of the run's walks: the patterns, and git's ignore rules when
// asked for and the walks are of folders on disk (a revision holds only
// tracked files).
ExcludeRules RulesOf(const CliOptions& options, bool onDisk, std::vector<std::string>* unreadable) {
    ExcludeRules rules;
    rules.patterns = options.excludes;
    rules.generated = options.skipGenerated;
    if (options.gitignore && onDisk) rules.ignored = GitIgnoreRules(unreadable);
    return rules;
}

// What every report page of the run says of how it was counted.
HtmlReportInput PageInput(const CliOptions& options) {
    HtmlReportInput input;
    input.ccnLimit = OverLimit(options);
    input.mapMeasure = options.mapMeasure;
    // The page's map is coloured by comment ratio or CCN Max.
    input.mapByComplexity = options.mapByComplexity && !options.mapCognitive;
    input.countedAt = PageTimeNow();
    input.masks = options.masks;
    input.excludes = ExcludeTexts(options.excludes);
    input.gitignore = options.gitignore;
    input.revision = options.rev;
    return input;
}

// Writes the report page named by --report. False, after one line on
// stderr, when it could not be written.
bool WritePage(const CliOptions& options, const HtmlReportInput& input) {
    const int error = WriteFileWith(options.reportFile.c_str(), [&](FILE* out) { return WriteHtmlReport(input, out); });
    if (error != 0) {
        fprintf(stderr, "quorvel-cli: cannot write the report page '%s': %s\n",
                Printable(options.reportFile.c_str()).c_str(), ErrorText(error));
    }
    return error == 0;
}

// quorvel-cli's side of a history's count: its progress line ("revision
// 3 of 52:"), and each file that could not be counted named on stderr,
// clearing `*ok`.
class CliHistoryListener : public HistoryListener {
public:
    CliHistoryListener(Progress* progress, size_t revisions, bool* ok)
        : m_progress(progress), m_revisions(revisions), m_ok(ok) {}

    bool Show(size_t revision, size_t taken, const CountedItem* last) override {
        if (last != nullptr) {
            const std::string what =
                "revision " + std::to_string(revision + 1) + " of " + std::to_string(m_revisions) + ":";
            m_progress->Show(what.c_str(), taken, last->path);
        }
        return true;
    }
    void Failed(const CountedItem& item) override {
        ComplainAbout(m_progress, item);
        *m_ok = false;
    }

private:
    Progress* m_progress;  // the progress line
    size_t m_revisions;    // the revisions counted in all
    bool* m_ok;            // cleared by a failure
};

// --history: counts the PATHs at every revision and prints a row for each,
// and draws the chart when asked. The exit status.
int PrintHistory(const CliOptions& options, Progress* progress) {
    const ExcludeRules rules = RulesOf(options, false, nullptr);
    std::vector<std::string> paths;
    if (!RevisionPaths(options.paths, &paths)) return 1;
    WorkTree work;
    if (!OpenRepository(paths, &work)) return 1;
    std::vector<Revision> revisions;
    RevError error;
    int8_t result = ListHistoryRevisions(work, options.history, &revisions, &error);
    KeepEveryStep(&revisions, options.historyStep);
    std::vector<HistoryRow> rows;
    BlobCounts counts;
    counts.functions = options.functions || IsFunctionMeasure(options.chartMeasure);
    counts.generated = options.skipGenerated;
    bool ok = true;
    if (result == REV_OK) {
        HistoryRequest request;
        request.work = &work;
        request.revisions = revisions;
        request.paths = paths;
        request.masks = options.masks;
        request.rules = &rules;
        request.blobs = &counts;
        request.ccnLimit = OverLimit(options);
        CliHistoryListener listener(progress, revisions.size(), &ok);
        result = CountHistory(request, &listener, &rows, &error);
    }
    progress->Clear();
    if (result != REV_OK) {
        ComplainAboutRevision(error);
        return 1;
    }
    if (!options.chartFile.empty()) {
        const ChartLayout chart = LayoutHistoryChart(rows, paths.size(), options.chartMeasure, kChartWidth, kChartHeight);
        const int failed = WriteFileWith(options.chartFile.c_str(),
                                         [&](FILE* out) { return WriteHistoryChartSvg(chart, rows, out); });
        if (failed != 0) {
            fprintf(stderr, "quorvel-cli: cannot write the chart '%s': %s\n",
                    Printable(options.chartFile.c_str()).c_str(), ErrorText(failed));
            ok = false;
        }
    }
    if (!options.reportFile.empty()) {
        HtmlReportInput page = PageInput(options);
        page.history = &rows;
        page.historyPaths = paths.size();
        page.historyFunctions = options.functions;
        page.chartMeasure = options.chartMeasure;
        page.historyRange = "Revisions " + options.history;
        if (!WritePage(options, page)) ok = false;
    }
    if (!WriteHistoryReport(rows, options.format, stdout, isatty(STDOUT_FILENO) != 0, options.functions)) {
        fprintf(stderr, "quorvel-cli: cannot write the report: %s\n", strerror(errno));
        return 1;
    }
    return ok ? 0 : 1;
}

// Counts every file of the project again; a file that cannot be read now
// keeps zero counts and is named on stderr. False when any could not.
// With `functions`, their functions are found and kept there too.
bool UpdateProject(Progress* progress, ProjectTree* tree, FunctionFiles* functions = nullptr) {
    CountRequest request;
    request.reads = READ_PROJECT;
    request.keeps = KEEP_NEW_COUNTS;
    request.functions = functions != nullptr;
    return Count(request, progress, "counted again", tree, functions);
}

// Finds the functions of the files of a project opened, reading them from
// disk; their counts stay as they are. False when any could not be read.
bool ScanProjectFunctions(Progress* progress, ProjectTree* tree, FunctionFiles* functions) {
    CountRequest request;
    request.reads = READ_PROJECT;
    request.keeps = KEEP_FUNCTIONS_ONLY;
    request.functions = true;
    return Count(request, progress, "scanned", tree, functions);
}

// The folder paths in warnings are relative to: the current one.
std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20)) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// A "quorvel: allow" mark with a word that names no metric exempts
// nothing: each such word is told once a file, in the files' name order.
void TellAllowNotes(const FunctionFiles& files, const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& file : files) {
        if (file.second && !file.second->allowNotes.empty()) paths.push_back(file.first);
    }
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        std::vector<std::string> told;
        for (const AllowNote& note : files.at(path)->allowNotes) {
            if (std::find(told.begin(), told.end(), note.word) != told.end()) continue;
            told.push_back(note.word);
            fprintf(stderr, "%s:%u: note: unknown metric '%s' in quorvel: allow\n",
                    Printable(WarningPath(path, folder).c_str()).c_str(), note.line, note.word.c_str());
        }
    }
}

// Tells the allow marks of `files` that name no metric, then writes the
// warnings in --warn-format to --warn-output (through the safe write) or
// standard output. False, after one line on stderr, when they could not be
// written.
bool EmitWarnings(const CliOptions& options, const FunctionFiles& files, const std::vector<FunctionWarning>& warnings) {
    const std::string folder = CurrentFolder();
    TellAllowNotes(files, folder);
    if (options.warnOutput.empty()) {
        if (WriteWarnings(warnings, options.warnFormat, folder, stdout)) return true;
        fprintf(stderr, "quorvel-cli: cannot write the warnings: %s\n", strerror(errno));
        return false;
    }
    const int error = WriteFileWith(options.warnOutput.c_str(), [&](FILE* out) {
        return WriteWarnings(warnings, options.warnFormat, folder, out);
    });
    if (error == 0) return true;
    fprintf(stderr, "quorvel-cli: cannot write the warnings to '%s': %s\n", Printable(options.warnOutput.c_str()).c_str(),
            ErrorText(error));
    return false;
}

// Prints what the function options ask for in place of the project: the
// functions, or the totals, then the warnings. The exit status.
int PrintFunctions(const CliOptions& options, ProjectTree* tree, const FunctionFiles& functions, bool ok) {
    const bool terminal = isatty(STDOUT_FILENO) != 0;
    bool written = true;
    if (options.functions) {
        // The rows go before the warnings are listed: both at once would hold every function twice.
        const FunctionRows rows = ListFunctionRows(tree, functions, options.functionKey, options.order);
        written = WriteFunctionReport(tree, rows, options.format, stdout, terminal);
    } else if (options.functionSummary) {
        written = WriteFunctionSummary(tree, functions, OverLimit(options), options.format, stdout, terminal);
    }
    if (!written) {
        fprintf(stderr, "quorvel-cli: cannot write the report: %s\n", strerror(errno));
        return 1;
    }
    size_t warnings = 0;
    if (HasLimits(options)) {
        const FunctionRows inOrder = ListFunctionRows(tree, functions, FUNCTION_BY_FILE, ORDER_ASCENDING);
        const std::vector<FunctionWarning> listed = ListFunctionWarnings(tree, inOrder, options.limits);
        if (!EmitWarnings(options, functions, listed)) return 1;
        warnings = listed.size();
    }
    return ok && warnings == 0 ? 0 : 1;
}

// Loads the project named by --open. False, after one line on stderr, when
// it could not be read completely or an entry of it could not be used.
bool OpenProject(const std::string& file, ProjectTree* tree) {
    LoadOutcome loaded = LoadProjectFile(tree, file.c_str());
    if (LoadedWhole(loaded)) return true;
    fprintf(stderr, "quorvel-cli: %s\n", LoadOutcomeText(Printable(file.c_str()), loaded).c_str());
    return false;
}

// Writes the project map named by --map. False, after one line on stderr,
// when it could not be written.
// With --map-colour ccn the colours are the complexities of `functions`.
bool WriteMap(const CliOptions& options, ProjectTree* tree, const FunctionFiles& functions,
              const MapScores* scores = nullptr) {
    MapComplexity complexity;
    if (options.mapByComplexity) complexity = TotalsByPath(functions, OverLimit(options));
    int error = WriteFileWith(options.mapFile.c_str(), [&](FILE* out) {
        MapView view;
        view.measure = options.mapMeasure;
        view.width = options.mapWidth;
        view.height = options.mapHeight;
        view.complexity = options.mapByComplexity ? &complexity : nullptr;
        view.cognitive = options.mapCognitive;
        // The colours step at the limit of the measure shown.
        view.limit = options.mapCognitive && options.limits.cogc != 0 ? options.limits.cogc : OverLimit(options);
        view.scores = options.mapByHotspot ? scores : nullptr;
        return WriteMapSvg(tree, view, out);
    });
    if (error != 0) {
        fprintf(stderr, "quorvel-cli: cannot write the map '%s': %s\n", Printable(options.mapFile.c_str()).c_str(),
                ErrorText(error));
    }
    return error == 0;
}

// Reads the old side of --compare: a project file (.qvp) is loaded, a
// folder walked and counted with the masks, any other file counted. False,
// after a line on stderr, when the comparison must not be printed: OLD does
// not exist, or is a project that could not be read completely, or nothing
// of it could be read. `ok` is cleared when anything could not be read.
bool ReadOldSide(const CliOptions& options, Progress* progress, ProjectTree* old, bool* ok,
                 std::vector<std::string>* unreadable, const ExcludeRules* rules, FunctionFiles* functions) {
    const std::string& file = options.compareFile;
    struct stat st;
    if (stat(file.c_str(), &st) != 0) {
        Complain(progress, "cannot read", file, errno);
        *ok = false;
        return false;
    }
    if (!S_ISDIR(st.st_mode) && IsProjectFileName(file)) {
        if (OpenProject(file, old)) return true;
        *ok = false;
        return false;
    }
    if (AddFiles({file}, options.masks, progress, old, unreadable, functions, rules)) return true;
    *ok = false;
    // A folder of which some files could not be read still compares.
    return S_ISDIR(st.st_mode) && TreeCount(old) > 0;
}

// Prints the comparison of the project with the old side in place of the
// project's rows. False when writing failed.
// Files a side could not count are "unreadable" rows, not added or removed.
bool PrintComparison(const CliOptions& options, ProjectTree* old, ProjectTree* tree,
                     const std::vector<std::string>& oldUnreadable, const std::vector<std::string>& newUnreadable) {
    Comparison comparison = CompareProjects(old, tree, options.changedOnly);
    MarkUnreadable(&comparison, oldUnreadable, newUnreadable);
    std::vector<CompareRow>& rows = comparison.rows;
    if (options.key != KEY_NAME || options.order != ORDER_ASCENDING) SortCompareRows(&rows, options.order, options.key);
    return WriteCompareReport(rows, comparison.names, options.format, stdout, isatty(STDOUT_FILENO) != 0);
}

// Prints the comparison of the functions of the two sides in place of the
// project's rows (with --functions), then the warnings of the gate (with a
// --warn- limit): the functions the change made worse than a limit. The
// exit status: 1 when writing failed or a warning was printed.
int PrintFunctionComparison(const CliOptions& options, ProjectTree* old, ProjectTree* tree,
                            const FunctionFiles& oldFunctions, const FunctionFiles& newFunctions,
                            const std::vector<std::string>& oldUnreadable,
                            const std::vector<std::string>& newUnreadable, const FileRenames& renames) {
    Comparison files = CompareProjects(old, tree);
    MarkUnreadable(&files, oldUnreadable, newUnreadable);
    const FunctionComparison comparison = CompareFunctions(files, oldFunctions, newFunctions, false, &renames);
    bool failed = false;
    if (options.functions) {
        FunctionComparison shown;
        shown.files = comparison.files;
        for (const FunctionCompareRow& row : comparison.rows) {
            if (!options.changedOnly || row.status != COMPARE_SAME) shown.rows.push_back(row);
        }
        SortFunctionComparison(&shown, options.functionKey, options.order);
        failed = !WriteFunctionComparison(shown, options.format, stdout, isatty(STDOUT_FILENO) != 0);
    }
    if (failed) {
        fprintf(stderr, "quorvel-cli: cannot write the report: %s\n", strerror(errno));
        return 1;
    }
    size_t warnings = 0;
    if (HasLimits(options)) {
        const std::vector<FunctionWarning> listed = ListGateWarnings(comparison, options.limits, options.warnAll);
        if (!EmitWarnings(options, newFunctions, listed)) return 1;
        warnings = listed.size();
    }
    return warnings == 0 ? 0 : 1;
}

// quorvel-cli's side of a count of hotspots: its progress line.
class CliHotspotListener : public HotspotListener {
public:
    explicit CliHotspotListener(Progress* progress) : m_progress(progress) {}
    bool Show(size_t read, size_t total) override {
        m_progress->Show("hotspots: commits read", read, "of " + std::to_string(total));
        return true;
    }

private:
    Progress* m_progress;  // the progress line
};

// --map and --report beside the hotspots: the files of the PATHs at the
// revision counted, the map coloured by Score with --map-colour hotspot,
// the page with its Hotspots section. False, after a line on stderr, when
// either could not be written.
bool WriteHotspotPictures(const CliOptions& options, const HotspotRequest& request, const Hotspots& hotspots,
                          Progress* progress) {
    const ExcludeRules rules = RulesOf(options, false, nullptr);
    BlobCounts blobs;
    blobs.functions = true;
    ProjectTree tree;
    FunctionFiles functions;
    bool ok = true;
    if (!CountRevisionPaths(CommitHex(request.revision.commit), request.paths, options.masks, &blobs, progress, &tree,
                            &ok, nullptr, nullptr, &functions, &rules)) {
        return false;
    }
    TreeSort(&tree, ORDER_ASCENDING, KEY_NAME);
    MapScores scores;
    for (const FileHotspot& file : hotspots.files) AddMapScore(&scores, file.path, file.score);
    bool written = options.mapFile.empty() || WriteMap(options, &tree, functions, &scores);
    if (!options.reportFile.empty()) {
        HtmlReportInput page = PageInput(options);
        page.revision = CommitHex(request.revision.commit);
        page.tree = &tree;
        page.functions = &functions;
        page.hotspots = &hotspots;
        page.hotspotRange = options.hotspots.empty() ? "Since " + DayText(options.hotspotsSince) : options.hotspots;
        written = WritePage(options, page) && written;
    }
    return written;
}

// --hotspots: reads the range's history of the PATHs and prints the files'
// rows (with --functions the functions'), by Score unless --sort names a
// column. The exit status.
int PrintHotspots(const CliOptions& options, Progress* progress) {
    const ExcludeRules rules = RulesOf(options, false, nullptr);
    HotspotRequest request;
    if (!RevisionPaths(options.paths, &request.paths)) return 1;
    WorkTree work;
    if (!OpenRepository(request.paths, &work)) return 1;
    RevError error;
    int8_t result = ListHotspotCommits(work, options.hotspots, options.hotspotsSince,
                                       options.rev.empty() ? "HEAD" : options.rev, &request.revision,
                                       &request.commits, &error);
    Hotspots hotspots;
    if (result == REV_OK) {
        request.work = &work;
        request.masks = options.masks;
        request.rules = &rules;
        // The page lists the functions of the highest Score too.
        request.functions = options.functions || !options.reportFile.empty();
        CliHotspotListener listener(progress);
        result = CountHotspots(request, &listener, &hotspots, &error);
    }
    progress->Clear();
    if (result != REV_OK) {
        ComplainAboutRevision(error);
        return 1;
    }
    const size_t key = FindHotspotKey(options.hotspotSort.empty() ? "score" : options.hotspotSort);
    const HotspotKey& sort = HotspotKeys()[key];
    // Numbers rank highest first, names read from A, unless --order says.
    const bool byName = sort.word == std::string("name");
    const bool descending = options.orderGiven ? options.order == ORDER_DESCENDING : !byName;
    SortFunctionHotspots(&hotspots, sort.functionColumn == SIZE_MAX ? 0 : sort.functionColumn, descending);
    SortFileHotspots(&hotspots, sort.fileColumn == SIZE_MAX ? 0 : sort.fileColumn, descending);
    if (!WriteHotspots(hotspots, options.functions, options.top, options.format, stdout,
                       isatty(STDOUT_FILENO) != 0)) {
        fprintf(stderr, "quorvel-cli: cannot write the report: %s\n", strerror(errno));
        return 1;
    }
    const bool pictures = options.mapFile.empty() && options.reportFile.empty();
    return pictures || WriteHotspotPictures(options, request, hotspots, progress) ? 0 : 1;
}

// Whether `path` names the file or pipe standard output writes to.
bool IsStandardOutput(const std::string& path) {
    struct stat out, named;
    return fstat(STDOUT_FILENO, &out) == 0 && stat(path.c_str(), &named) == 0 && out.st_dev == named.st_dev &&
           out.st_ino == named.st_ino;
}

// Ends libgit2 when main returns, after every repository handle of main's
// is gone, so that nothing it keeps is left behind on any exit.
struct GitLibraryEnd {
    ~GitLibraryEnd() { EndGitLibrary(); }
};

// What one run of quorvel-cli holds from the counting to the printout.
struct Run {
    const CliOptions& options;
    Progress progress;                        // the terminal's progress line
    BlobCounts blobs;                         // the blobs a revision's count read, shared by both sides
    ProjectTree tree;                         // the project: the new side of a comparison
    ProjectTree old;                          // the old side of a comparison
    WorkTreeDiff changes;                     // beside git:REV: files renamed since, and unchanged
    FunctionFiles functionFiles;              // the project's functions, when asked for
    FunctionFiles oldFunctionFiles;           // the old side's
    std::vector<std::string> revisionPaths;   // the PATHs of a revision's count, absolute and clean
    std::vector<std::string> oldUnreadable;   // files the old side could not count
    std::vector<std::string> newUnreadable;   // files the project could not count
    std::vector<std::string> ignoreFiles;     // .gitignore files git's rules could not read
    ExcludeRules diskRules;                   // what walks of folders on disk leave out
    ExcludeRules revisionRules;               // what walks of a revision leave out
    bool openedWhole = true;                  // --open read its whole file
    bool compared = false;                    // the old side was read
    bool ok = true;                           // everything was read and written

    explicit Run(const CliOptions& given)
        : options(given),
          diskRules(RulesOf(given, true, &ignoreFiles)),
          revisionRules(RulesOf(given, false, nullptr)) {}
    bool Comparing() const { return !options.compareFile.empty() || !options.compareRev.empty(); }
    FunctionFiles* Functions() { return WantsFunctions(options) ? &functionFiles : nullptr; }
    FunctionFiles* OldFunctions() { return WantsFunctions(options) ? &oldFunctionFiles : nullptr; }
};

// A usage error: its line, with the user's bytes shown as names are (an
// escape sequence in a value must not reach the terminal), and where help
// is. Exit status 2.
int UsageError(const std::string& error) {
    fprintf(stderr, "quorvel-cli: %s\nTry 'quorvel-cli --help'.\n", Printable(error.c_str()).c_str());
    return 2;
}

// Reads the command line. -1 to go on; else the exit status, after the
// usage, the version or a usage error.
int TakeCommandLine(int argc, char** argv, CliOptions* options) {
    std::string error;
    if (!ParseCliOptions(argc, argv, options, &error)) return UsageError(error);
    if (options->help) {
        fputs(CliUsage(), stdout);
        return 0;
    }
    if (options->version) {
        printf("%s\n", QUORVEL_VERSION);
        return 0;
    }
    // A file written where the report goes would replace the report (or,
    // on a pipe, fail): the report is what --format is for.
    for (const auto& written : {std::make_pair("--save", &options->saveFile), std::make_pair("--map", &options->mapFile),
                                std::make_pair("--chart", &options->chartFile),
                                std::make_pair("--report", &options->reportFile)}) {
        if (!written.second->empty() && IsStandardOutput(*written.second)) {
            return UsageError(std::string(written.first) + " " + *written.second +
                              " is standard output, where the report goes; choose what it prints with --format");
        }
    }
    return -1;
}

// The folders walked on disk: the PATHs unless a revision is counted in
// their place, and a folder compared with.
std::vector<std::string> FoldersOnDisk(const CliOptions& options) {
    std::vector<std::string> given;
    if (options.rev.empty() && options.compareRev.empty()) given = options.paths;
    if (!options.compareFile.empty()) given.push_back(options.compareFile);
    std::vector<std::string> folders;
    const std::string cwd = WorkingDirectory();
    struct stat st;
    for (const std::string& path : given) {
        const std::string full = CleanPath(path, cwd);
        if (!full.empty() && stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) folders.push_back(full);
    }
    return folders;
}

// Whether the run asks of a comparison with a revision, beside the work
// tree, only the gate's warnings of what got worse: no rows, no project
// written, no warning of what did not change.
bool GateOnly(const CliOptions& options) {
    return !options.compareRev.empty() && options.rev.empty() && HasLimits(options) && !options.warnAll &&
           !options.functions && options.saveFile.empty() && options.mapFile.empty() && options.reportFile.empty() &&
           options.openFile.empty() && !options.update;
}

// Git's ignore rules, when asked for, must be usable for every folder
// walked before anything is counted: a walk without them would count what
// the user meant to leave out, without a word. False, after a line on
// stderr, when they are not.
bool IgnoreRulesUsable(const CliOptions& options) {
    if (!options.gitignore) return true;
    for (const std::string& folder : FoldersOnDisk(options)) {
        RevError error;
        if (CheckGitIgnoreRules(folder, &error) != REV_OK) {
            fprintf(stderr, "quorvel-cli: cannot use git's ignore rules: %s\n", Printable(RevErrorText(error).c_str()).c_str());
            return false;
        }
    }
    return true;
}

// Names each .gitignore whose rules git could not read, as git warns of it.
void TellUnreadableIgnoreFiles(const Run& run) {
    for (const std::string& note : run.ignoreFiles) {
        const size_t colon = note.find(": ");
        fprintf(stderr, "quorvel-cli: warning: unable to access '%s': %s\n",
                Printable(note.substr(0, colon).c_str()).c_str(), note.substr(colon + 2).c_str());
    }
}

// The project: --open, the PATHs (or the revision), --update. False, after
// a line on stderr, when the run cannot go on.
bool CountProject(Run* run) {
    const CliOptions& options = run->options;
    run->openedWhole = options.openFile.empty() || OpenProject(options.openFile, &run->tree);
    run->ok = run->openedWhole;
    FunctionFiles* functions = run->Functions();
    if (functions != nullptr) run->blobs.functions = true;
    // An Update reads every file with its functions anyway.
    if (functions != nullptr && !options.openFile.empty() && !options.update) {
        run->ok = ScanProjectFunctions(&run->progress, &run->tree, functions) && run->ok;
    }
    const bool revisions = !options.rev.empty() || !options.compareRev.empty();
    if (revisions && !RevisionPaths(options.paths, &run->revisionPaths)) return false;
    if (GateOnly(options)) {
        // No function of a file the change left as it was can be warned of:
        // neither side of it is read.
        if (!FindChanges(options.compareRev, run->revisionPaths, true, &run->changes)) return false;
        const WorkTreeFiles* unchanged = &run->changes.unchanged;
        run->revisionRules.unchanged = [unchanged](const std::string& path) { return WorkTreeFilesHold(*unchanged, path); };
    }
    if (!options.rev.empty()) {
        if (!CountRevisionPaths(options.rev, run->revisionPaths, options.masks, &run->blobs, &run->progress, &run->tree,
                                &run->ok, nullptr, &run->newUnreadable, functions, &run->revisionRules)) {
            return false;
        }
    } else {
        // Beside git:REV the work tree's side is the same PATHs ("." too),
        // walked as the revision is: git's ignore rules would leave out on
        // one side only what the other holds.
        run->ok = AddFiles(revisions ? run->revisionPaths : options.paths, options.masks, &run->progress, &run->tree,
                           &run->newUnreadable, functions, revisions ? &run->revisionRules : &run->diskRules) &&
                  run->ok;
    }
    if (options.update) run->ok = UpdateProject(&run->progress, &run->tree, functions) && run->ok;
    return true;
}

// The old side of --compare. False, after a line on stderr, when the run
// cannot go on.
bool CountOldSide(Run* run) {
    const CliOptions& options = run->options;
    if (!options.compareRev.empty()) {
        std::vector<std::string> submodules;
        if (!CountRevisionPaths(options.compareRev, run->revisionPaths, options.masks, &run->blobs, &run->progress,
                                &run->old, &run->ok, &submodules, &run->oldUnreadable, run->OldFunctions(),
                                &run->revisionRules)) {
            return false;
        }
        // A revision holds no file of a submodule (a checkout leaves its
        // folder empty), the disk holds its checkout: beside the work tree
        // its folder is left out on both sides, so its files are not added.
        if (options.rev.empty()) LeaveOutSubmodules(submodules, &run->tree);
        // Beside the work tree, a file git sees as renamed is compared with
        // the file it was.
        if (options.rev.empty() && run->OldFunctions() != nullptr && !run->changes.read &&
            !FindChanges(options.compareRev, run->revisionPaths, false, &run->changes)) {
            return false;
        }
        run->compared = true;
    } else if (run->Comparing()) {
        run->compared = ReadOldSide(options, &run->progress, &run->old, &run->ok, &run->oldUnreadable,
                                    &run->diskRules, run->OldFunctions());
    }
    return true;
}

// Sorts the project, saves it and draws its map, as asked.
void SaveProject(Run* run) {
    const CliOptions& options = run->options;
    // The project is saved in the order printed; beside a comparison, whose
    // own keys it does not have, in the order of its names (and sorted only
    // when it is saved).
    const bool projectKey = !IsComparisonKey(options.key);
    const uint8_t treeOrder = projectKey ? options.order : uint8_t{ORDER_ASCENDING};
    if (!run->Comparing() || !options.saveFile.empty()) {
        TreeSort(&run->tree, treeOrder, projectKey ? options.key : uint8_t{KEY_NAME});
    }
    if (!options.saveFile.empty() && !run->openedWhole) {
        // Saving what was loaded of a damaged file would lose the rest of
        // it, perhaps over the file itself.
        fprintf(stderr, "quorvel-cli: not saving '%s': project '%s' was not read completely\n",
                Printable(options.saveFile.c_str()).c_str(), Printable(options.openFile.c_str()).c_str());
    } else if (!options.saveFile.empty()) {
        int error = WriteProjectFile(&run->tree, options.saveFile.c_str());
        if (error != 0) {
            fprintf(stderr, "quorvel-cli: cannot save project '%s': %s\n",
                    Printable(options.saveFile.c_str()).c_str(), ErrorText(error));
            run->ok = false;
        }
    }
    if (!options.mapFile.empty() && !WriteMap(options, &run->tree, run->functionFiles)) run->ok = false;
}

// Writes the report page of the project, and of its comparison.
void WriteProjectPage(Run* run) {
    const CliOptions& options = run->options;
    if (options.reportFile.empty()) return;
    HtmlReportInput page = PageInput(options);
    // Beside a comparison the project is in the order of its names.
    if (run->Comparing()) TreeSort(&run->tree, ORDER_ASCENDING, KEY_NAME);
    page.tree = &run->tree;
    page.functions = &run->functionFiles;
    Comparison comparison;
    if (run->compared) {
        comparison = CompareProjects(&run->old, &run->tree);
        MarkUnreadable(&comparison, run->oldUnreadable, run->newUnreadable);
        page.comparison = &comparison;
        page.comparedWith = options.compareRev.empty() ? options.compareFile : "git:" + options.compareRev;
    }
    if (!WritePage(options, page)) run->ok = false;
}

// Prints what the run is for: a comparison, functions or the project. The
// exit status.
int PrintRun(Run* run) {
    const CliOptions& options = run->options;
    bool written = true;
    if (run->Comparing() && (options.functions || HasLimits(options))) {
        if (!run->compared) return run->ok ? 0 : 1;
        const int status = PrintFunctionComparison(options, &run->old, &run->tree, run->oldFunctionFiles,
                                                   run->functionFiles, run->oldUnreadable, run->newUnreadable,
                                                   run->changes.renames);
        return status != 0 || !run->ok ? 1 : 0;
    } else if (run->Comparing()) {
        written = !run->compared ||
                  PrintComparison(options, &run->old, &run->tree, run->oldUnreadable, run->newUnreadable);
    } else if (PrintsFunctions(options)) {
        return PrintFunctions(options, &run->tree, run->functionFiles, run->ok);
    } else {
        written = WriteReport(&run->tree, options.format, stdout, isatty(STDOUT_FILENO) != 0);
    }
    if (!written) {
        fprintf(stderr, "quorvel-cli: cannot write the report: %s\n", strerror(errno));
        return 1;
    }
    return run->ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const GitLibraryEnd gitLibraryEnd;
    CliOptions options;
    const int status = TakeCommandLine(argc, argv, &options);
    if (status >= 0) return status;
    RemoveUnfinishedWritesOnSignals();
    Run run(options);
    run.blobs.generated = options.skipGenerated;
    if (!options.history.empty()) return PrintHistory(options, &run.progress);
    if (WantsHotspots(options)) return PrintHotspots(options, &run.progress);
    if (!IgnoreRulesUsable(options) || !CountProject(&run) || !CountOldSide(&run)) return 1;
    TellUnreadableIgnoreFiles(run);
    run.progress.TellLeftOut();
    SaveProject(&run);
    WriteProjectPage(&run);
    return PrintRun(&run);
}
