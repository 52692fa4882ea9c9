/*
 * Turns counted hotspots into report rows: it sorts them, formats their values as text and hands
 * them to the report writer. Column numbers tie the parts together, as a sort key's word leads to
 * a column, the comparisons read that column's value, and the layouts and value lists follow the
 * same numbering. Function rows hold only an index for their file, so they must be read with the
 * Hotspots they belong to, and sorting the files rewrites those indexes. Writing doesn't sort, so
 * a caller who wants the highest rows first sorts before writing.
 */
#include "hotspots/hotspot_report.h"

#include <algorithm>
#include <cstdio>

#include "gitrev/revision.h"

namespace {

// Columns of the files' rows.
enum : size_t {
    // The order is shared with FileHotspotLayout and FileHotspotValues, which are matched by
    // position alone. A new column goes into all three at the same place, or values appear under
    // the wrong heading.
    FILE_PATH, FILE_COMMITS, FILE_AUTHORS, FILE_ADDED, FILE_REMOVED, FILE_LAST, FILE_SHARE,
    FILE_LOC, FILE_LLOC, FILE_CCN_MAX, FILE_COGC_MAX, FILE_SCORE, FILE_COLUMNS,
};

// Columns of the functions' rows.
enum : size_t {
    // Same order as FunctionHotspotLayout and FunctionHotspotValues, again matched only by
    // position.
    FN_FILE, FN_LINE, FN_NAME, FN_COMMITS, FN_AUTHORS, FN_LINES, FN_CCN, FN_COGC, FN_LENGTH, FN_SCORE, FN_COLUMNS,
};

// Gives table, CSV and JSON the same column order, 0, 1, 2 and so on, so each format shows the
// columns as they are listed.
ReportLayout InOrder(std::vector<ReportColumn> columns) {
    ReportLayout layout{std::move(columns), {}, {}, {}};
    for (size_t c = 0; c < layout.columns.size(); ++c) {
        layout.tableOrder.push_back(c);
        layout.csvOrder.push_back(c);
        layout.jsonOrder.push_back(c);
    }
    return layout;
}

// Rounds to two decimals, so 2 of 3 changed lines gives "0.67". A share within [0, 1] takes four
// characters, well inside the buffer.
std::string ShareText(float share) {
    char text[16];
    snprintf(text, sizeof text, "%.2f", static_cast<double>(share));
    return text;
}

// A file row's value in `column`, as a number to sort by.
double FileNumber(const FileHotspot& row, size_t column) {
    // FILE_PATH has no number and would fall through to the score, so FileHotspotBefore handles it
    // first. Counts above 2^53 may round to the same double and then compare as ties.
    switch (column) {
    case FILE_COMMITS: return row.commits;
    case FILE_AUTHORS: return row.authors;
    case FILE_ADDED: return static_cast<double>(row.added);
    case FILE_REMOVED: return static_cast<double>(row.removed);
    // Sorting uses the full seconds though the report shows only the day, so two changes on one
    // day still sort by time.
    case FILE_LAST: return static_cast<double>(row.last);
    case FILE_SHARE: return row.mainAuthorShare;
    case FILE_LOC: return static_cast<double>(row.loc);
    case FILE_LLOC: return static_cast<double>(row.lloc);
    case FILE_CCN_MAX: return row.ccnMax;
    case FILE_COGC_MAX: return row.cogcMax;
    default: return static_cast<double>(row.score);  // FILE_SCORE
    }
}

// FN_FILE and FN_NAME are text and would yield the score here; FunctionHotspotBefore compares them
// as strings instead.
double FunctionNumber(const FunctionHotspot& row, size_t column) {
    switch (column) {
    case FN_LINE: return row.line;
    case FN_COMMITS: return row.commits;
    case FN_AUTHORS: return row.authors;
    case FN_LINES: return static_cast<double>(row.linesChanged);
    case FN_CCN: return row.ccn;
    case FN_COGC: return row.cogc;
    case FN_LENGTH: return row.length;
    default: return static_cast<double>(row.score);  // FN_SCORE
    }
}

}  // namespace

const ReportLayout& FileHotspotLayout() {
    static const ReportLayout layout = InOrder({
        {"File", "File", "file", CELL_NAME, false},
        {"Commits", "Commits", "commits", CELL_NUMBER, true},
        {"Authors", "Authors", "authors", CELL_NUMBER, true},
        {"Added", "Added", "added", CELL_NUMBER, true},
        {"Removed", "Removed", "removed", CELL_NUMBER, true},
        {"Last", "Last", "last", CELL_WORD, false},
        {"Main_Author_Share", "Main_Author_Share", "main_author_share", CELL_NUMBER, true},
        {"LOC", "LOC", "loc", CELL_NUMBER, true},
        {"LLOC", "LLOC", "lloc", CELL_NUMBER, true},
        {"CCN_Max", "CCN_Max", "ccn_max", CELL_NUMBER, true},
        {"CogC_Max", "CogC_Max", "cogc_max", CELL_NUMBER, true},
        {"Score", "Score", "score", CELL_NUMBER, true},
    });
    return layout;
}

const ReportLayout& FunctionHotspotLayout() {
    static const ReportLayout layout = InOrder({
        {"File", "File", "file", CELL_NAME, false},
        {"Line", "Line", "line", CELL_NUMBER, true},
        {"Function", "Function", "function", CELL_NAME, false},
        {"Commits", "Commits", "commits", CELL_NUMBER, true},
        {"Authors", "Authors", "authors", CELL_NUMBER, true},
        {"Lines_Changed", "Lines_Changed", "lines_changed", CELL_NUMBER, true},
        {"CCN", "CCN", "ccn", CELL_NUMBER, true},
        {"CogC", "CogC", "cogc", CELL_NUMBER, true},
        {"Length", "Length", "length", CELL_NUMBER, true},
        {"Score", "Score", "score", CELL_NUMBER, true},
    });
    return layout;
}

// Keeps the first ten characters, the length of a day such as 2025-01-31.
std::string DayText(int64_t time) { return RevisionDate(time).substr(0, 10); }

std::vector<std::string> FileHotspotValues(const FileHotspot& row) {
    return {row.path,
            UnsignedText(row.commits),
            UnsignedText(row.authors),
            UnsignedText(row.added),
            UnsignedText(row.removed),
            DayText(row.last),
            ShareText(row.mainAuthorShare),
            UnsignedText(row.loc),
            UnsignedText(row.lloc),
            UnsignedText(row.ccnMax),
            UnsignedText(row.cogcMax),
            UnsignedText(row.score)};
}

// The row's file index must be valid in this very `hotspots`, since the path is looked up there
// without a bounds check.
std::vector<std::string> FunctionHotspotValues(const Hotspots& hotspots, const FunctionHotspot& row) {
    return {hotspots.files[row.file].path,
            UnsignedText(row.line),
            row.name,
            UnsignedText(row.commits),
            UnsignedText(row.authors),
            UnsignedText(row.linesChanged),
            UnsignedText(row.ccn),
            UnsignedText(row.cogc),
            UnsignedText(row.length),
            UnsignedText(row.score)};
}

// SIZE_MAX marks a key that one kind of row lacks: "added" has no function column, "length" no
// file column. Check for it before sorting, because the comparisons would take it as the score.
// "name" means the path for files and the qualified name for functions.
const std::vector<HotspotKey>& HotspotKeys() {
    static const std::vector<HotspotKey> keys = {
        {"score", FILE_SCORE, FN_SCORE},       {"name", FILE_PATH, FN_NAME},
        {"commits", FILE_COMMITS, FN_COMMITS}, {"authors", FILE_AUTHORS, FN_AUTHORS},
        {"added", FILE_ADDED, SIZE_MAX},       {"removed", FILE_REMOVED, SIZE_MAX},
        {"last", FILE_LAST, SIZE_MAX},         {"share", FILE_SHARE, SIZE_MAX},
        {"loc", FILE_LOC, SIZE_MAX},           {"lloc", FILE_LLOC, SIZE_MAX},
        {"ccn", FILE_CCN_MAX, FN_CCN},         {"cogc", FILE_COGC_MAX, FN_COGC},
        {"lines", SIZE_MAX, FN_LINES},         {"length", SIZE_MAX, FN_LENGTH},
    };
    return keys;
}

// Returns a position in HotspotKeys(), not a column, or SIZE_MAX for an unknown word. The match is
// exact, including case.
size_t FindHotspotKey(const std::string& word) {
    const std::vector<HotspotKey>& keys = HotspotKeys();
    for (size_t k = 0; k < keys.size(); ++k) {
        if (word == keys[k].word) return k;
    }
    return SIZE_MAX;
}

bool FileHotspotBefore(const FileHotspot& a, const FileHotspot& b, size_t column, bool descending) {
    if (column != FILE_PATH) {
        const double x = FileNumber(a, column), y = FileNumber(b, column);
        if (x != y) return descending ? x > y : x < y;
    } else if (a.path != b.path) {
        return descending ? a.path > b.path : a.path < b.path;
    }
    return a.path < b.path;
}

// Ties go by ascending file path, then line, whatever the direction. Paths are compared rather
// than file indexes, so the result doesn't depend on how the files are currently sorted.
bool FunctionHotspotBefore(const Hotspots& hotspots, const FunctionHotspot& a, const FunctionHotspot& b,
                           size_t column, bool descending) {
    const std::string& fileA = hotspots.files[a.file].path;
    const std::string& fileB = hotspots.files[b.file].path;
    if (column == FN_FILE) {
        if (fileA != fileB) return descending ? fileA > fileB : fileA < fileB;
    } else if (column == FN_NAME) {
        if (a.name != b.name) return descending ? a.name > b.name : a.name < b.name;
    } else {
        const double x = FunctionNumber(a, column), y = FunctionNumber(b, column);
        if (x != y) return descending ? x > y : x < y;
    }
    if (fileA != fileB) return fileA < fileB;
    return a.line < b.line;
}

// Sorts indexes first, then moves the rows. Scores 5, 9, 7 descending give order {1, 2, 0} and
// placeOf {2, 0, 1}, so a function of file 0 now points to file 2. The functions keep their own
// order.
void SortFileHotspots(Hotspots* hotspots, size_t column, bool descending) {
    const std::vector<FileHotspot>& rows = hotspots->files;
    std::vector<uint32_t> order(rows.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&rows, column, descending](uint32_t i, uint32_t j) {
        return FileHotspotBefore(rows[i], rows[j], column, descending);
    });
    // The functions name their files by place: the places follow the rows.
    std::vector<uint32_t> placeOf(rows.size());
    std::vector<FileHotspot> sorted;
    sorted.reserve(rows.size());
    for (uint32_t place = 0; place < order.size(); ++place) {
        placeOf[order[place]] = place;
        // Moving has to wait until the sort is done, as its comparison reads these rows. Each
        // index occurs once in `order`, so no row is moved twice.
        sorted.push_back(std::move(hotspots->files[order[place]]));
    }
    hotspots->files = std::move(sorted);
    for (FunctionHotspot& f : hotspots->functions) f.file = placeOf[f.file];
}

void SortFunctionHotspots(Hotspots* hotspots, size_t column, bool descending) {
    const Hotspots& all = *hotspots;
    // Sorts a copy while the comparison looks up paths in `all.files`, which stays unchanged, so
    // the file indexes remain valid.
    std::vector<FunctionHotspot> rows = hotspots->functions;
    std::stable_sort(rows.begin(), rows.end(), [&all, column, descending](const FunctionHotspot& a, const FunctionHotspot& b) {
        return FunctionHotspotBefore(all, a, b, column, descending);
    });
    hotspots->functions = std::move(rows);
}

// `rows` holds indexes into the functions or the files, depending on `functions`, and gives both
// the selection and its order. Each must be in range.
bool WriteHotspotRows(const Hotspots& hotspots, bool functions, const std::vector<uint32_t>& rows,
                      ReportFormat format, FILE* out, bool terminal) {
    if (functions) {
        return WriteReportRows(
            FunctionHotspotLayout(), rows.size(),
            [&hotspots, &rows](size_t i, std::vector<std::string>* values) {
                *values = FunctionHotspotValues(hotspots, hotspots.functions[rows[i]]);
                return true;
            },
            format, out, terminal);
    }
    return WriteReportRows(
        FileHotspotLayout(), rows.size(),
        [&hotspots, &rows](size_t i, std::vector<std::string>* values) {
            *values = FileHotspotValues(hotspots.files[rows[i]]);
            return true;
        },
        format, out, terminal);
}

// A `top` of 0 means all rows, and a larger one than there are is cut down: 10 with 3 rows writes
// 3. The rows taken are the first ones as they currently stand.
bool WriteHotspots(const Hotspots& hotspots, bool functions, size_t top, ReportFormat format, FILE* out,
                   bool terminal) {
    const size_t all = functions ? hotspots.functions.size() : hotspots.files.size();
    std::vector<uint32_t> rows(top == 0 ? all : std::min(top, all));
    for (uint32_t i = 0; i < rows.size(); ++i) rows[i] = i;
    return WriteHotspotRows(hotspots, functions, rows, format, out, terminal);
}
