/*
 * Composes the whole report page as one string and writes it to the output in one go at the end.
 * The header comes first, then a section for each input that is set, then JSON blocks with the
 * settings and the rows, and last the script that draws the grids from those blocks. The input's
 * pointers decide what appears, and the header's links test the same pointers as the sections, so
 * the two must change together. Writers that print to a FILE* are captured into strings; a failed
 * JSON capture fails the report, while a picture that fails is just left out.
 */
#include "functions/function_name.h"
#include "htmlreport/html_report.h"

#include <algorithm>
#include <ctime>

#include "compare/compare_report.h"
#include "functions/function_totals.h"
#include "history/history_chart.h"
#include "history/history_chart_svg.h"
#include "history/history_report.h"
#include "htmlreport/html_text.h"
#include "htmlreport/page_assets.h"
#include "model/row_filter.h"
#include "model/tree_place.h"
#include "model/tree_sort.h"
#include "quorvel_version.h"
#include "report/function_report.h"
#include "report/json_string.h"
#include "report/project_report.h"
#include "report/report_text.h"
#include "treemap/map_svg.h"

namespace {

// The map's size in the page; the picture scales with the page's width.
const int kPageMapWidth = 1200;
const int kPageMapHeight = 700;

// A count with thousands separators, as the page's tables show numbers.
std::string Grouped(uint64_t value) {
    // A comma goes before a digit when the digits from it to the end are a multiple of three: in
    // "1234567" that is at i = 1 (six left) and i = 4 (three left), giving "1,234,567". Testing i
    // > 0 keeps "123456" from starting with a comma.
    std::string digits = UnsignedText(value), text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}


// A path below the project's folder as the page names it ("src/a.c").
std::string BelowBase(const std::string& path, const std::string& base) {
    // The slash test stops base "/work/app" from claiming "/work/app2/x.c", and the strict size
    // test makes that index valid. A path outside the base, or the base itself, comes back
    // unchanged.
    if (!base.empty() && path.size() > base.size() && path.compare(0, base.size(), base) == 0 && path[base.size()] == '/') {
        return path.substr(base.size() + 1);
    }
    return path;
}

// The name the page has for the project, "Quorvel report" without one.
std::string PageName(const HtmlReportInput& input, const std::string& base) {
    // The tree's folder wins; without one the comparison's newBase is used, then the path of the
    // first history row.
    std::string path = base;
    if (path.empty() && input.comparison != nullptr) path = input.comparison->newBase;
    if (path.empty() && input.history != nullptr && !input.history->empty()) path = input.history->front().path;
    const size_t slash = path.rfind('/');
    // Keeps the last component, so "/work/app" becomes "app". A path ending in a slash has nothing
    // after it and is returned whole; an empty one becomes "/".
    if (slash != std::string::npos && slash + 1 < path.size()) return path.substr(slash + 1);
    return path.empty() ? std::string("/") : path;
}

// The sizes and line counts are sums over file rows alone; a folder's row adds to `folders` and
// nothing else.
struct ProjectTotals {
    uint64_t files = 0, folders = 0, size = 0, loc = 0, lloc = 0, comml = 0;  // the files' and folders' counts
    FunctionTotals functions;                                                   // their functions'
};

ProjectTotals TotalsOf(const HtmlReportInput& input, const std::string& base) {
    ProjectTotals totals;
    std::string scratch;
    for (uint32_t i = 0; i < TreeCount(input.tree); ++i) {
        const FileStats* s = TreeStatsAt(input.tree, i);
        const char* path = TreePathAt(input.tree, i, &scratch);
        // A row without stats or without a path counts neither as a file nor as a folder.
        if (s == nullptr || path == nullptr) continue;
        if (TreeTypeAt(input.tree, i) != NODE_FILE) {
            // The folders of the project: its own and those below it.
            if (std::string(path).compare(0, base.size(), base) == 0) totals.folders++;
            continue;
        }
        totals.files++;
        totals.size += s->size;
        totals.loc += s->loc;
        totals.lloc += s->lloc;
        totals.comml += s->comml;
        if (input.functions == nullptr) continue;
        // The lookup uses the path as the tree spells it, so the keys of `functions` must be
        // spelled the same way. A file that has no entry, or a null one, still counts as a file
        // but adds no function totals.
        const auto found = input.functions->find(path);
        if (found != input.functions->end() && found->second) {
            AddTotals(&totals.functions, FileTotals(*found->second, input.ccnLimit));
        }
    }
    return totals;
}

// Both texts are escaped here, so callers pass them plain; escaping them earlier would show the
// entities to the reader.
void AppendCell(std::string* page, const std::string& title, const std::string& value) {
    *page += "<div class=\"total\"><span class=\"value\">" + HtmlText(value) + "</span><span class=\"label\">" +
             HtmlText(title) + "</span></div>\n";
}

// Names, paths, masks and patterns can hold characters such as & or <, so each passes through
// HtmlText before it joins the markup.
void AppendHead(const HtmlReportInput& input, const std::string& base, std::string* page) {
    *page += "<header>\n<h1>" + HtmlText(PageName(input, base)) + "</h1>\n<p class=\"about\">";
    if (!base.empty()) *page += HtmlText(base) + " &middot; ";
    if (!input.revision.empty()) *page += "revision " + HtmlText(input.revision) + " &middot; ";
    *page += "counted " + HtmlText(input.countedAt) + " by Quorvel " + HtmlText(QUORVEL_VERSION) + "</p>\n";
    // The totals come from the tree, so a page with only a comparison, a history or hotspots has
    // no totals block.
    if (input.tree != nullptr) {
        const ProjectTotals t = TotalsOf(input, base);
        *page += "<div class=\"totals\" id=\"totals\">\n";
        AppendCell(page, t.files == 1 ? "file" : "files", Grouped(t.files));
        AppendCell(page, t.folders == 1 ? "folder" : "folders", Grouped(t.folders));
        AppendCell(page, "bytes", Grouped(t.size));
        AppendCell(page, "LOC", Grouped(t.loc));
        AppendCell(page, "LLOC", Grouped(t.lloc));
        AppendCell(page, "CommL", Grouped(t.comml));
        // The ratio is taken from the project's sums, so a large file weighs more than a small
        // one; it is not a mean of the files' own ratios.
        AppendCell(page, "comment ratio", RatioText(StatsRatio(t.comml, t.lloc)));
        if (input.functions != nullptr) {
            AppendCell(page, t.functions.functions == 1 ? "function" : "functions", Grouped(t.functions.functions));
            AppendCell(page, "CCN max", UnsignedText(t.functions.ccnMax));
            AppendCell(page, "CCN mean", CcnMeanText(t.functions));
            AppendCell(page, "over CCN " + UnsignedText(input.ccnLimit), Grouped(t.functions.over));
        }
        *page += "</div>\n";
    }
    // The items are gathered first so that no empty list is written when no rule applies.
    std::string rules;
    if (!input.masks.empty()) rules += "<li>Files named " + HtmlText(input.masks) + "</li>";
    for (const std::string& pattern : input.excludes) rules += "<li>Excluded: " + HtmlText(pattern) + "</li>";
    if (input.gitignore) rules += "<li>What git ignores left out</li>";
    if (!rules.empty()) *page += "<ul class=\"rules\">" + rules + "</ul>\n";
    *page += "</header>\n<nav>";
    if (input.tree != nullptr) *page += "<a href=\"#list\">Files and folders</a><a href=\"#map\">Map</a>";
    // The Functions link needs the tree as well, because WriteHtmlReport writes that section only
    // inside its tree branch. Each link's target must match the id of its section.
    if (input.tree != nullptr && input.functions != nullptr) *page += "<a href=\"#functions\">Functions</a>";
    if (input.comparison != nullptr) *page += "<a href=\"#changes\">Changes</a>";
    if (input.history != nullptr) *page += "<a href=\"#history\">History</a>";
    if (input.hotspots != nullptr) *page += "<a href=\"#hotspots\">Hotspots</a>";
    *page += "</nav>\n";
}

// A section whose table the script draws from a data block, `above` (a
// picture) between its note and its filter; the filter looks in `words`.
void AppendGridSection(std::string* page, const char* id, const std::string& title, const std::string& note,
                       const std::string& above = std::string(), const char* words = "name") {
    *page += std::string("<section id=\"") + id + "\">\n<h2>" + title + "</h2>\n";
    // The title, the note, `above` and `words` go in as markup, unescaped, so a caller must escape
    // whatever came from the user before passing it.
    if (!note.empty()) *page += "<p class=\"note\">" + note + "</p>\n";
    *page += above;
    *page += std::string("<div class=\"tools\"><input type=\"search\" class=\"filter\" placeholder=\"Filter: words in the ") +
             words + "\" aria-label=\"Filter\"><span class=\"shown\"></span></div>\n<div class=\"grid\" data-grid=\"" + id +
             "\"></div>\n</section>\n";
}

void AppendMap(const HtmlReportInput& input, std::string* page) {
    // Without functions there is nothing to colour by complexity, so the choice of colours is left
    // out and the map gets no complexity totals.
    const bool complexity = input.functions != nullptr;
    *page += "<section id=\"map\">\n<h2>Map</h2>\n<div class=\"tools\">";
    if (complexity) {
        *page += std::string("<label><input type=\"radio\" name=\"colour\" value=\"ratio\"") +
                 (input.mapByComplexity ? "" : " checked") + "> Comment ratio</label>"
                 "<label><input type=\"radio\" name=\"colour\" value=\"ccn\"" +
                 (input.mapByComplexity ? " checked" : "") + "> Complexity (CCN Max)</label>";
    }
    *page += "<button type=\"button\" class=\"whole\">Whole project</button><span class=\"where\"></span></div>\n"
             "<div class=\"map-box\">\n";
    // Declared outside the condition because the view keeps a pointer to it, which must stay valid
    // until the picture is drawn.
    MapComplexity totals;
    if (complexity) totals = TotalsByPath(*input.functions, input.ccnLimit);
    // A map of a large tree is tens of thousands of elements: the script
    // puts it in the page once the tables are drawn, so they come first.
    *page += "<template id=\"map-picture\">";
    MapView view;
    view.measure = input.mapMeasure;
    view.width = kPageMapWidth;
    view.height = kPageMapHeight;
    view.complexity = complexity ? &totals : nullptr;
    view.limit = input.ccnLimit;
    AppendMapSvgForPage(input.tree, view, page);
    *page += "</template>\n<div class=\"tip\" hidden></div>\n</div>\n</section>\n";
}

// The bars of the functions by CCN, or with `cognitive` by CogC, shown
// while the rank of the same measure is chosen.
void AppendDistribution(const FunctionFiles& functions, bool cognitive, std::string* page) {
    const std::vector<uint64_t> counts = CcnDistribution(functions, cognitive);
    // These labels repeat the bounds in kCcnBucketTops by hand, so a change to either needs the
    // other. CogC can be 0 where CCN starts at 1, hence the two first labels.
    const char* labels[kCcnBuckets] = {cognitive ? "0-5" : "1-5", "6-10", "11-15", "16-25", "26-50", "over 50"};
    const char* measure = cognitive ? "CogC" : "CCN";
    // At least 1, so that a project without functions gets bars of height 0 instead of a division
    // of zero by zero.
    const uint64_t most = std::max<uint64_t>(1, *std::max_element(counts.begin(), counts.end()));
    const int barWidth = 70, chartHeight = 160, top = 20;
    *page += std::string("<svg class=\"distribution ") + (cognitive ? "rank-cogc" : "rank-ccn") + "\" viewBox=\"0 0 " +
             std::to_string(barWidth * kCcnBuckets + 20) + " " + std::to_string(chartHeight + top + 40) +
             "\" role=\"img\" aria-label=\"Functions by " + (cognitive ? "cognitive complexity" : "complexity") +
             "\">\n";
    for (size_t b = 0; b < kCcnBuckets; ++b) {
        // The fullest bucket takes the whole 160 units and the others scale to it: 50 functions
        // against a most of 200 give 50 * 160 / 200 = 40.
        const double height = static_cast<double>(counts[b]) * chartHeight / static_cast<double>(most);
        // Each bucket owns a slot 70 wide, starting at 10; the bar is inset by 8 on both sides.
        // Bucket 2 starts at 150, so its bar runs from 158 to 212 and its texts centre on 185.
        const int x = 10 + static_cast<int>(b) * barWidth;
        // SVG's y grows downwards, so a bar starts at the base line, 180, less its height: 140 for
        // a height of 40. The tallest starts at 20, which leaves room for its count above it.
        const double y = top + chartHeight - height;
        *page += "<rect class=\"bar b" + std::to_string(b) + "\" x=\"" + std::to_string(x + 8) + "\" y=\"" +
                 std::to_string(y) + "\" width=\"" + std::to_string(barWidth - 16) + "\" height=\"" +
                 std::to_string(height) + "\"><title>" + measure + " " + labels[b] + ": " + Grouped(counts[b]) +
                 " functions</title></rect>\n";
        *page += "<text x=\"" + std::to_string(x + barWidth / 2) + "\" y=\"" + std::to_string(y - 4) +
                 "\" text-anchor=\"middle\">" + Grouped(counts[b]) + "</text>\n";
        *page += "<text x=\"" + std::to_string(x + barWidth / 2) + "\" y=\"" + std::to_string(top + chartHeight + 18) +
                 "\" text-anchor=\"middle\">" + labels[b] + "</text>\n";
    }
    *page += "<text x=\"10\" y=\"" + std::to_string(top + chartHeight + 36) + "\">" + measure + "</text>\n</svg>\n";
}

// The most complex functions by CCN, or with `cognitive` by CogC.
void AppendTopFunctions(const HtmlReportInput& input, const std::string& base, bool cognitive, std::string* page) {
    // The functions of the whole tree are listed and ordered, highest first, and the loop below
    // takes the head of that list. Both input.tree and input.functions must be set here.
    const FunctionRows rows = ListFunctionRows(input.tree, *input.functions,
                                               cognitive ? FUNCTION_BY_COGC : FUNCTION_BY_CCN, ORDER_DESCENDING);
    *page += std::string("<div class=\"") + (cognitive ? "rank-cogc" : "rank-ccn") + "\">\n<h3>The " +
             std::to_string(std::min(kTopFunctions, rows.rows.size())) + " most complex by " +
             (cognitive ? "CogC" : "CCN") + "</h3>\n<table class=\"plain\" id=\"top-functions" +
             (cognitive ? "-cogc" : "") +
             "\">\n<thead><tr><th>File</th><th>Line</th><th>Function</th><th class=\"n\">CCN</th>"
             "<th class=\"n\">CogC</th><th class=\"n\">Length</th><th class=\"n\">Depth</th>"
             "<th class=\"n\">Params</th></tr></thead>\n<tbody>\n";
    std::string scratch;
    // Stops at the shorter of the list and kTopFunctions, the same number the heading above the
    // table gives.
    for (size_t i = 0; i < rows.rows.size() && i < kTopFunctions; ++i) {
        const FunctionRow& row = rows.rows[i];
        // Two steps of indexing: row.file is a place in rows.files, and that record's `entry` is
        // the row's place in the tree.
        const FunctionFileRef& file = rows.files[row.file];
        const FunctionMetrics& f = RowMetrics(rows, row);
        // The path can be null; it is replaced by "" below, since a std::string must not be built
        // from a null pointer.
        const char* path = TreePathAt(input.tree, file.entry, &scratch);
        const std::string name = FunctionName(*file.functions, f);
        *page += "<tr><td>" + HtmlText(BelowBase(path != nullptr ? path : "", base)) + "</td><td class=\"n\">" +
                 UnsignedText(f.line) + "</td><td>" + HtmlText(name) + "</td><td class=\"n\">" + UnsignedText(f.ccn) +
                 "</td><td class=\"n\">" + UnsignedText(f.cogc) + "</td><td class=\"n\">" +
                 UnsignedText(FunctionLength(f)) + "</td><td class=\"n\">" + UnsignedText(f.depth) +
                 "</td><td class=\"n\">" + UnsignedText(f.params) + "</td></tr>\n";
    }
    *page += "</tbody>\n</table>\n</div>\n";
}

// The ranks and the bars by CCN or by CogC, as the choice above them says
// (a choice of the page's style alone).
void AppendFunctions(const HtmlReportInput& input, const std::string& base, std::string* page) {
    *page += "<section id=\"functions\">\n<h2>Functions</h2>\n"
             "<input type=\"radio\" name=\"rank\" id=\"rank-by-ccn\" checked>"
             "<label for=\"rank-by-ccn\">By CCN</label>\n"
             "<input type=\"radio\" name=\"rank\" id=\"rank-by-cogc\">"
             "<label for=\"rank-by-cogc\">By CogC (cognitive complexity)</label>\n"
             "<div class=\"side\">\n<div>\n";
    // Both ranks are always in the page, in the classes rank-ccn and rank-cogc. AppendDistribution
    // puts the same classes on its bars, so one choice switches the table and the chart together.
    AppendTopFunctions(input, base, false, page);
    AppendTopFunctions(input, base, true, page);
    *page += "</div>\n<div>\n<h3>Functions by complexity</h3>\n";
    AppendDistribution(*input.functions, false, page);
    AppendDistribution(*input.functions, true, page);
    *page += "</div>\n</div>\n</section>\n";
}

// The hotspots: the project's map coloured by each file's Score, and the
// files and functions of the highest Score, each a table.
void AppendHotspots(const HtmlReportInput& input, const std::string& base, std::string* page) {
    // The note gives the commits read, and when the count was stopped also how many the range
    // holds, as in "120 commits read of 500".
    const Hotspots& hotspots = *input.hotspots;
    *page += "<section id=\"hotspots\">\n<h2>Hotspots</h2>\n<p class=\"note\">" + HtmlText(input.hotspotRange) +
             ": " + std::to_string(hotspots.commits) + " commits read" +
             (hotspots.stopped ? " of " + std::to_string(hotspots.commitsInRange) : std::string()) +
             ". Score: commits x LLOC for a file, commits x CCN for a function.</p>\n";
    if (input.tree != nullptr) {
        // The view holds only a pointer to these scores, so they must outlive the call that draws
        // the map. They are keyed by path, with each file's path as the count gives it.
        MapScores scores;
        for (const FileHotspot& file : hotspots.files) AddMapScore(&scores, file.path, file.score);
        MapView view;
        view.measure = input.mapMeasure;
        view.width = kPageMapWidth;
        view.height = kPageMapHeight;
        view.scores = &scores;
        std::string svg;
        // A map that cannot be drawn is left out and the tables still follow; the report does not
        // fail for it.
        if (CaptureText([&](FILE* out) { return WriteMapSvg(input.tree, view, out); }, &svg)) {
            *page += "<div class=\"chart\">" + InlineSvg(svg) + "</div>\n";
        }
    }
    // Places are sorted instead of records: the count is const here, and each function names its
    // file by its place in hotspots.files, which moving the files would break.
    std::vector<uint32_t> files(hotspots.files.size()), functions(hotspots.functions.size());
    for (uint32_t i = 0; i < files.size(); ++i) files[i] = i;
    for (uint32_t i = 0; i < functions.size(); ++i) functions[i] = i;
    // The page ranks by Score whatever order the count came in. The strict > is what the sort
    // needs for a valid ordering, and files of equal Score keep the count's order.
    std::stable_sort(files.begin(), files.end(), [&hotspots](uint32_t a, uint32_t b) {
        return hotspots.files[a].score > hotspots.files[b].score;
    });
    std::stable_sort(functions.begin(), functions.end(), [&hotspots](uint32_t a, uint32_t b) {
        return hotspots.functions[a].score > hotspots.functions[b].score;
    });
    *page += "<div class=\"side\">\n<div>\n<h3>Files</h3>\n<table class=\"plain\" id=\"hotspot-files\">\n<thead><tr>"
             "<th>File</th><th class=\"n\">Commits</th><th class=\"n\">Authors</th><th class=\"n\">LLOC</th>"
             "<th class=\"n\">Score</th></tr></thead>\n<tbody>\n";
    for (size_t i = 0; i < files.size() && i < kTopHotspots; ++i) {
        const FileHotspot& f = hotspots.files[files[i]];
        *page += "<tr><td>" + HtmlText(BelowBase(f.path, base)) + "</td><td class=\"n\">" + UnsignedText(f.commits) +
                 "</td><td class=\"n\">" + UnsignedText(f.authors) + "</td><td class=\"n\">" + UnsignedText(f.lloc) +
                 "</td><td class=\"n\">" + UnsignedText(f.score) + "</td></tr>\n";
    }
    *page += "</tbody>\n</table>\n</div>\n<div>\n<h3>Functions</h3>\n<table class=\"plain\" id=\"hotspot-functions\">\n"
             "<thead><tr><th>File</th><th>Function</th><th class=\"n\">Commits</th><th class=\"n\">CCN</th>"
             "<th class=\"n\">Score</th></tr></thead>\n<tbody>\n";
    for (size_t i = 0; i < functions.size() && i < kTopHotspots; ++i) {
        // functions[i] is a place in the count, and f.file is one too, not a rank in the table of
        // files above.
        const FunctionHotspot& f = hotspots.functions[functions[i]];
        *page += "<tr><td>" + HtmlText(BelowBase(hotspots.files[f.file].path, base)) + "</td><td>" +
                 HtmlText(f.name) + "</td><td class=\"n\">" + UnsignedText(f.commits) + "</td><td class=\"n\">" +
                 UnsignedText(f.ccn) + "</td><td class=\"n\">" + UnsignedText(f.score) + "</td></tr>\n";
    }
    *page += "</tbody>\n</table>\n</div>\n</div>\n</section>\n";
}

// The history's chart, "" when it could not be drawn.
std::string HistoryChart(const HtmlReportInput& input) {
    // A path count of 0, the input's default, is laid out as one path.
    const ChartLayout chart = LayoutHistoryChart(*input.history, std::max<size_t>(1, input.historyPaths),
                                                 input.chartMeasure, kChartWidth, kChartHeight);
    std::string svg;
    // The empty result leaves the History section with its grid but no picture, and the report can
    // still succeed.
    if (!CaptureText([&](FILE* out) { return WriteHistoryChartSvg(chart, *input.history, out); }, &svg)) return "";
    return "<div class=\"chart\">" + InlineSvg(svg) + "</div>\n";
}

// The page's settings for its script.
std::string PageSettings(const HtmlReportInput& input, const std::string& base) {
    // mapByComplexity is passed on only when functions were read, matching AppendMap, which offers
    // that choice only then. The text is put together by hand, so each string in it must go
    // through JsonEscape.
    std::string json = "{\"base\": \"" + JsonEscape(base.c_str(), JSON_BYTES_ESCAPED) + "\", \"ccnLimit\": " +
                       UnsignedText(input.ccnLimit) + ", \"functions\": " + (input.functions ? "true" : "false") +
                       ", \"mapByComplexity\": " + (input.mapByComplexity && input.functions ? "true" : "false");
    // The comparison brings its own base folder, since a page can hold one without a tree, and
    // `base` is then empty. Without a comparison the key is absent.
    if (input.comparison != nullptr) {
        json += ", \"changesBase\": \"" + JsonEscape(input.comparison->newBase.c_str(), JSON_BYTES_ESCAPED) + "\"";
    }
    json += ", \"historyFunctions\": ";
    // True only when there is a history as well, whatever the flag alone says.
    json += input.history != nullptr && input.historyFunctions ? "true" : "false";
    return json + "}";
}

}  // namespace

std::string PageTimeNow() {
    const time_t now = time(nullptr);
    struct tm utc;
    // Starts as "", which is what the caller gets when the time cannot be broken down. gmtime_r
    // fills the local struct, so no static buffer is shared with other threads.
    char text[64] = "";
    if (gmtime_r(&now, &utc) != nullptr) strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

std::vector<uint64_t> CcnDistribution(const FunctionFiles& functions, bool cognitive) {
    // One count per bar, zeros included, so a caller can index all kCcnBuckets of them even when
    // there are no functions.
    std::vector<uint64_t> counts(kCcnBuckets, 0);
    for (const auto& file : functions) {
        // An entry can be null, and such a file adds nothing to the bars.
        if (!file.second) continue;
        for (const FunctionMetrics& f : file.second->functions) {
            const uint32_t value = cognitive ? f.cogc : f.ccn;
            // Climbs while the value is above the bar's top, so tops are inclusive: 15 stops at
            // bar 2 (11-15) and 16 goes on to bar 3. A value of 51 passes all five tops and ends
            // in bar 5, which has none; the limit of kCcnBuckets - 1 keeps the index inside the
            // array of tops.
            size_t b = 0;
            while (b < kCcnBuckets - 1 && value > kCcnBucketTops[b]) ++b;
            counts[b]++;
        }
    }
    return counts;
}

bool WriteHtmlReport(const HtmlReportInput& input, FILE* out) {
    // Empty without a tree; BelowBase then leaves paths whole, and PageName looks to the
    // comparison or the history for a name.
    const std::string base = input.tree != nullptr ? TreeBasePath(input.tree) : std::string();
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<meta name=\"generator\" content=\"Quorvel " QUORVEL_VERSION "\">\n<title>" +
                       HtmlText(PageName(input, base)) + " - Quorvel report</title>\n<style>\n" + PageStyle() +
                       "</style>\n</head>\n<body>\n";
    AppendHead(input, base, &page);
    std::string json;
    // Gathers the outcome of each JSON capture. The capture stands on the left of each && below,
    // so a failure does not keep the later ones from running.
    bool captured = true;
    if (input.tree != nullptr) {
        AppendGridSection(&page, "list", "Files and folders",
                          "Click a heading to sort by it, a folder's arrow to open or close it.");
        AppendMap(input, &page);
        // Nested under the tree because the ranks list the functions by the tree's rows and take
        // their paths from it.
        if (input.functions != nullptr) AppendFunctions(input, base, &page);
    }
    if (input.comparison != nullptr) {
        // AppendGridSection does not escape its note, so the user's text is escaped here, as it is
        // for the history below. The id also becomes the grid's data-grid value.
        AppendGridSection(&page, "changes", "Changes",
                          "What changed against " + HtmlText(input.comparedWith) + "; the rows that are the same are left out.");
    }
    if (input.history != nullptr) {
        AppendGridSection(&page, "history", "History", HtmlText(input.historyRange), HistoryChart(input), "path");
    }
    if (input.hotspots != nullptr) AppendHotspots(input, base, &page);
    // The settings block is written for every page, whatever sections it has; each block of rows
    // follows only when its input is set.
    AppendJsonBlock(&page, "quorvel-settings", PageSettings(input, base));
    if (input.tree != nullptr) {
        // The rows are embedded in the order the tree has now, so any sorting must be done before
        // this call.
        captured = CaptureText([&](FILE* f) { return WriteReport(input.tree, FORMAT_JSON, f); }, &json) && captured;
        AppendJsonBlock(&page, "quorvel-rows", json);
    }
    if (input.comparison != nullptr) {
        // The rows are copied without the unchanged ones, which keeps the block small and agrees
        // with the section's note.
        std::vector<CompareRow> changed;
        for (const CompareRow& row : input.comparison->rows) {
            if (row.status != COMPARE_SAME) changed.push_back(row);
        }
        // The string is reused from block to block and emptied first, so that no rows of the one
        // before can carry over.
        json.clear();
        captured = CaptureText([&](FILE* f) {
                       return WriteCompareReport(changed, input.comparison->names, FORMAT_JSON, f);
                   }, &json) && captured;
        AppendJsonBlock(&page, "quorvel-changes", json);
    }
    if (input.history != nullptr) {
        json.clear();
        captured = CaptureText([&](FILE* f) {
                       // historyFunctions goes both to this writer and into the settings, so that
                       // the script is told whether the rows hold function totals.
                       return WriteHistoryReport(*input.history, FORMAT_JSON, f, false, input.historyFunctions);
                   }, &json) && captured;
        AppendJsonBlock(&page, "quorvel-history", json);
    }
    // The script stands last in the body, so the sections and data blocks above it are already
    // parsed when it runs.
    page += "<script>\n";
    page += PageScript();
    page += "</script>\n</body>\n</html>\n";
    // A failed capture stops here before a byte is written. Otherwise the whole page must go out,
    // and the flush is part of the test because a full disk may show only when buffered bytes are
    // pushed out. `out` stays open for the caller.
    return captured && fwrite(page.data(), 1, page.size(), out) == page.size() && fflush(out) == 0;
}
